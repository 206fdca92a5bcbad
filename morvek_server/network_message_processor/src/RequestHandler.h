#pragma once

#include <QByteArray>
#include <QObject>
#include <QtGlobal>

#include "core/NetworkMessage.h"
#include "core/Response.h"

class MorvekServer;
class TcpConnection;
class UserSession;

// The base of every handler of a native request: made per request, started once, answers once
// through finalize and then deletes itself. Keeps ids, never pointers, of its connection and
// session. Main thread only.
class RequestHandler : public QObject {
  Q_OBJECT

 public:
  RequestHandler();
  ~RequestHandler() override;

  void setContext(qint64 userId, MorvekServer *server, const QByteArray &connectionId,
                  const QByteArray &userSessionId);

  virtual void startAndDeleteLater();
  // The new response, owned by the caller, or null.
  virtual client_server_protocol::Response *handle();

  TcpConnection *tcpConnection() const;
  UserSession *userSession() const;
  void sendToClient(const client_server_protocol::NetworkMessage &message);

 signals:
  void responseCreated(client_server_protocol::Response *response);

 public slots:
  void finalize(client_server_protocol::Response *response);

 protected:
  QByteArray m_connectionId;
  QByteArray m_userSessionId;
  qint64 m_userId = -1;
  MorvekServer *m_server = nullptr;
};
