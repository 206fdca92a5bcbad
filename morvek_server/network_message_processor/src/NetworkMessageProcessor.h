#pragma once

#include <QByteArray>
#include <QObject>
#include <QtGlobal>

#include "Permission.h"
#include "RequestResult.h"
#include "core/NetworkMessage.h"
#include "core/Request.h"

class MorvekServer;
class RequestHandler;
class TcpConnection;

namespace network_message_processor_impl {
class NetworkMessageProcessorImpl;
}

// The entry of every message of a native client: serves the requests allowed before login,
// refuses everything else from a connection without a live session, restarts the session's
// expiry, checks the user's permission, then starts the request's handler or relays the
// message. Also offers the web API the permission check and the two handler factories. Main
// thread only.
class NetworkMessageProcessor : public QObject {
  Q_OBJECT

 public:
  // The implementation goes with `parent` (with this object when there is none).
  NetworkMessageProcessor(MorvekServer *server, QObject *parent);
  ~NetworkMessageProcessor() override;

  // Logs a warning for a denial.
  Permission checkPermission(const client_server_protocol::NetworkMessage &message,
                             qint64 userId) const;
  // Handlers without a connection: the caller collects responseCreated and starts them.
  RequestHandler *createPreLoginRequestHandler(
      const client_server_protocol::NetworkMessage &message) const;
  RequestHandler *createRequestHandler(const client_server_protocol::Request &request,
                                       qint64 userId, const QByteArray &userSessionId) const;
  MorvekServer *morvekServer() const;

  // No request is served this way: a null response and "Unsupported".
  Q_INVOKABLE RequestResult handleStatelessRequest(const client_server_protocol::Request &request,
                                                   qint64 userId) const;

 public slots:
  void onNetworkMessage(const client_server_protocol::NetworkMessage &networkMessage,
                        TcpConnection *connection);

 private:
  network_message_processor_impl::NetworkMessageProcessorImpl *m_impl;
};
