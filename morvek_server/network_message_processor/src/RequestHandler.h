#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QtGlobal>

#include "core/NetworkMessage.h"
#include "core/Response.h"

class MorvekServer;
class TcpConnection;
class UserSession;

// The base of the handler of one native request. A factory creates it with a copy of the
// request and calls setContext; the creator connects responseCreated and calls
// startAndDeleteLater (or start); the handler answers through finalize exactly once and is
// deleted when control returns to the event loop (by start at once when it answered within
// it). It keeps only the ids of its connection and session and
// looks them up again on every use, so a handler that outlives either finds null. Main thread
// only.
class RequestHandler : public QObject {
  Q_OBJECT

 public:
  RequestHandler();
  ~RequestHandler() override;

  void setContext(qint64 userId, MorvekServer *server, const QByteArray &connectionId,
                  const QByteArray &userSessionId);

  // Calls handle and finalizes with its result. Handlers that answer later override it and
  // call finalize themselves, once, on the main thread.
  virtual void startAndDeleteLater();
  // Runs startAndDeleteLater on the handler. One that has answered by the time it returns is
  // deleted at once: a turn of many requests leaves no pile of handlers for the event loop.
  static void start(RequestHandler *handler);
  // The response, which the caller then owns, or null. The default has none.
  virtual client_server_protocol::Response *handle();

  qint64 userId() const { return m_userId; }
  MorvekServer *server() const { return m_server; }
  const QByteArray &connectionId() const { return m_connectionId; }
  const QByteArray &userSessionId() const { return m_userSessionId; }

  // The address the request came from: the web API sets its client's; a native request has its
  // connection's, which the handler looks up while the connection lasts.
  void setPeerAddress(const QHostAddress &peerAddress) { m_peerAddress = peerAddress; }
  QHostAddress peerAddress() const;

  // Null without a connection id (the web API's handlers) and once the connection has closed.
  TcpConnection *tcpConnection() const;
  // Null without a session id (the pre-login handlers) and once the session has ended.
  UserSession *userSession() const;
  // A further message to the requesting connection (a copy is sent); nothing without one.
  void sendToClient(const client_server_protocol::NetworkMessage &message) const;

 signals:
  // The receiver takes the response over.
  void responseCreated(client_server_protocol::Response *response);

 public slots:
  // Hands the response to the receiver and schedules the handler's deletion. A response that
  // no receiver is left for (its connection has closed) is freed here.
  void finalize(client_server_protocol::Response *response);

 protected:
  QByteArray m_connectionId;
  QByteArray m_userSessionId;
  qint64 m_userId = -1;
  MorvekServer *m_server = nullptr;
  QHostAddress m_peerAddress;

 private:
  bool m_isStarting = false;
  bool m_isFinalized = false;
};
