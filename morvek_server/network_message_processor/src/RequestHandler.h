#pragma once

#include <QByteArray>
#include <QObject>
#include <QtGlobal>

#include "core/NetworkMessage.h"
#include "core/Response.h"

class MorvekServer;
class TcpConnection;
class UserSession;

// The base of the handler of one request: created with a copy of the request, started once,
// answers once through finalize and then deletes itself.
class RequestHandler : public QObject {
  Q_OBJECT

 public:
  RequestHandler();
  ~RequestHandler() override;

  void setContext(qint64 userId, MorvekServer *server, const QByteArray &tcpConnectionId,
                  const QByteArray &userSessionId);

  virtual void startAndDeleteLater();
  virtual client_server_protocol::Response *handle();

  TcpConnection *tcpConnection() const;
  UserSession *userSession() const;
  void sendToClient(const client_server_protocol::NetworkMessage &message);

 signals:
  void responseCreated(client_server_protocol::Response *response);

 public slots:
  void finalize(client_server_protocol::Response *response);

 protected:
  QByteArray m_tcpConnectionId;
  QByteArray m_userSessionId;
  qint64 m_userId = -1;
  MorvekServer *m_server = nullptr;
};
