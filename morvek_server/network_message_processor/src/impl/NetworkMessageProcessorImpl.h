/*
 * Declares the entry point for messages from client connections, together with calls that let
 * other code run single steps, such as the permission check or the creation of a handler, without
 * a connection. onNetworkMessage covers the whole path itself, by way of the private
 * processNetworkMessage and start.
 */
#pragma once

#include <QByteArray>
#include <QObject>
#include <QSharedPointer>
#include <QtGlobal>

#include "Permission.h"
#include "RequestResult.h"
#include "core/NetworkMessage.h"
#include "core/Request.h"

class MorvekServer;
class NetworkMessageStatistician;
class RequestHandler;
class TcpConnection;

namespace network_message_processor_impl {

// The message the connection receives for a refused message: the request's own error response
// with the permission's text when its type has one, else a ServerErrorEvent with that text.
QSharedPointer<client_server_protocol::NetworkMessage> createRefusal(
    const client_server_protocol::NetworkMessage &message, const Permission &permission);

// See NetworkMessageProcessor.
class NetworkMessageProcessorImpl : public QObject {
  Q_OBJECT

 public:
  NetworkMessageProcessorImpl(MorvekServer *server, QObject *parent);

  // Expects a live connection; the answer may follow after the return.
  void onNetworkMessage(const client_server_protocol::NetworkMessage &networkMessage,
                        TcpConnection *connection);
  Permission checkPermission(const client_server_protocol::NetworkMessage &message,
                             qint64 userId) const;
  // This and createRequestHandler may return null, and the caller then has to deal with the
  // message in another way.
  RequestHandler *createPreLoginRequestHandler(
      const client_server_protocol::NetworkMessage &message) const;
  RequestHandler *createRequestHandler(const client_server_protocol::Request &request,
                                       qint64 userId, const QByteArray &userSessionId) const;
  MorvekServer *morvekServer() const { return m_server; }
  RequestResult handleStatelessRequest(const client_server_protocol::Request &request,
                                       qint64 userId) const;


 private:
  void processNetworkMessage(const client_server_protocol::NetworkMessage &message,
                             TcpConnection *connection);
  void start(RequestHandler *handler, TcpConnection *connection);

  // Not owned, and used while messages are processed, so it must outlive that.
  MorvekServer *m_server;
  // A child of this object, which deletes it.
  NetworkMessageStatistician *m_statistician;
};

}  // namespace network_message_processor_impl
