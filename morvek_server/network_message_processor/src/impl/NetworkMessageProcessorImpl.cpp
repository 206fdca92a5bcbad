/*
 * Routes each incoming message to the code that answers it. The order of the stages matters:
 * handlers that work without a login are tried first, then the session is looked up, its expiry
 * restarted and the permission checked, and only then come the request handlers and at last the
 * inline handlers. A message that no stage takes gets a ServerErrorEvent. Handlers become children
 * of the processor and answer through a signal, possibly after onNetworkMessage has returned,
 * while refusals and errors are sent at once.
 */
#include "impl/NetworkMessageProcessorImpl.h"

#include <QDebug>

#include "Engine.h"
#include "ItemLogLimit.h"
#include "MorvekServer.h"
#include "NetworkMessageStatistician.h"
#include "RequestHandler.h"
#include "ServerErrorEvent.h"
#include "TcpConnection.h"
#include "User.h"
#include "UserEngine.h"
#include "UserSession.h"
#include "UserSessionExpirer.h"
#include "UserSessionPool.h"
#include "core/ResponseError.h"
#include "impl/InlineMessageHandlers.h"
#include "impl/PermissionChecker.h"
#include "impl/RequestHandlerFactories.h"

using client_server_protocol::NetworkMessage;
using client_server_protocol::Request;
using client_server_protocol::ResponseError;
using client_server_protocol::ServerErrorEvent;

namespace network_message_processor_impl {

namespace {

// The text form of a message goes into an answer no longer than into a log line.
constexpr qsizetype kMaxMessageTextSize = 65536;

// Counts UTF-16 units and cuts the finished text, so the cap bounds what is sent, not the work of
// building the text.
QString cutMessageText(const NetworkMessage &message) {
  return message.toString().left(kMaxMessageTextSize);
}

}  // namespace

QSharedPointer<NetworkMessage> createRefusal(const NetworkMessage &message,
                                             const Permission &permission) {
  const QString text = permission.toString();
  if (message.isRequest()) {
    QSharedPointer<NetworkMessage> response = NetworkMessage::createErrorResponse(
        static_cast<const Request &>(message), ResponseError(text));
    // Null for a request type without an error response of its own; it then gets the event below.
    if (!response.isNull()) {
      return response;
    }
  }
  return QSharedPointer<NetworkMessage>(new ServerErrorEvent(text));
}

NetworkMessageProcessorImpl::NetworkMessageProcessorImpl(MorvekServer *server, QObject *parent)
    : QObject(parent), m_server(server) {
  m_statistician = new NetworkMessageStatistician(this);
  m_statistician->setObjectName(QStringLiteral("[TCP] NetworkMessageStatistician"));
}

void NetworkMessageProcessorImpl::onNetworkMessage(const NetworkMessage &networkMessage,
                                                   TcpConnection *connection) {
  m_statistician->onProcessingStarted();
  {
    // Bounds what one request may log per item of its lists.
    const ItemLogLimit itemLogLimit;
    processNetworkMessage(networkMessage, connection);
  }
  // Reached as soon as a handler has been started, so the time a handler spends waiting afterwards
  // falls outside these two calls.
  m_statistician->onProcessingFinished(networkMessage.type());
}

void NetworkMessageProcessorImpl::processNetworkMessage(const NetworkMessage &message,
                                                        TcpConnection *connection) {
  // Served alike before and after login: no session, no expiry restart, no permission check.
  if (message.isRequest()) {
    // A null handler means that the request is not one of these, and it goes on to the session
    // look-up.
    if (RequestHandler *handler = network_message_processor_impl::createPreLoginRequestHandler(
            message, m_server, connection->id())) {
      start(handler, connection);
      return;
    }
  }

  UserSession *session =
      m_server->userSessionPool()->userSessionByUserSessionId(connection->userSessionId());
  if (session == nullptr) {
    // Never the error response, also for requests.
    connection->sendToClient(ServerErrorEvent(
        QStringLiteral("You need to login first to perform this action: ") +
        cutMessageText(message)));
    return;
  }

  // Every message of a logged-in connection counts as activity, a refused one included.
  session->userSessionExpirer()->restartExpireTimer();

  // Must stay ahead of both handler stages below, since neither asks again here.
  const Permission permission = checkPermission(message, session->userId());
  if (!permission.isGranted()) {
    connection->sendToClient(*createRefusal(message, permission));
    return;
  }

  if (message.isRequest()) {
    // A request without a handler is not an error yet: handleInlineMessage may still take it.
    if (RequestHandler *handler = network_message_processor_impl::createRequestHandler(
            static_cast<const Request &>(message), session->userId(), session->userSessionId(),
            m_server, connection->id())) {
      start(handler, connection);
      return;
    }
  }

  if (handleInlineMessage(message, m_server, session, connection)) {
    return;
  }

  connection->sendToClient(ServerErrorEvent(QStringLiteral("Unhandled case: ") +
                                            QString::number(message.type().toInt())));
}

void NetworkMessageProcessorImpl::start(RequestHandler *handler, TcpConnection *connection) {
  // A handler still waiting (for a password check) when the server ends goes with it, so no
  // late answer reaches a server that is gone.
  handler->setParent(this);
  // The connection is the receiver, so Qt drops the link when it is destroyed and a late answer
  // goes nowhere. The link is made before the start, so that an answer given from within the start
  // is not lost.
  connect(handler, &RequestHandler::responseCreated, connection,
          &TcpConnection::sendToClientWithDeletion);
  RequestHandler::start(handler);
}

// Returns the checker's verdict unchanged; what it adds is the log line for a denial, where a
// missing reason reads "Not specified".
Permission NetworkMessageProcessorImpl::checkPermission(const NetworkMessage &message,
                                                        qint64 userId) const {
  const Permission permission =
      PermissionChecker(userId, m_server->engine()).checkPermission(message);
  if (!permission.isGranted()) {
    const QString userName = m_server->engine()->userEngine()->userByUserId(userId).userName();
    const QString reason =
        permission.reason().isEmpty() ? QStringLiteral("Not specified") : permission.reason();
    qWarning().noquote()
        << QStringLiteral("Permission denied, operation '%1', user '%2', denial reason: '%3'")
               .arg(message.type().name(), userName, reason);
  }
  return permission;
}

// Builds the handler with no connection behind it, hence the empty connection id, and leaves
// starting and owning it to the caller.
RequestHandler *NetworkMessageProcessorImpl::createPreLoginRequestHandler(
    const NetworkMessage &message) const {
  return network_message_processor_impl::createPreLoginRequestHandler(message, m_server,
                                                                      QByteArray());
}

// Neither the expiry restart nor the permission check runs on this path.
RequestHandler *NetworkMessageProcessorImpl::createRequestHandler(
    const Request &request, qint64 userId, const QByteArray &userSessionId) const {
  return network_message_processor_impl::createRequestHandler(request, userId, userSessionId,
                                                              m_server, QByteArray());
}

// Ignores its arguments and gives the same refusal for every request.
RequestResult NetworkMessageProcessorImpl::handleStatelessRequest(const Request &,
                                                                  qint64) const {
  return RequestResult{{}, QStringLiteral("Unsupported")};
}

}  // namespace network_message_processor_impl
