/*
 * Forwards every call unchanged to the implementation object and takes no decision of its own. The
 * header only forward-declares that class, so its details can change without touching the code
 * that includes the header.
 */
#include "NetworkMessageProcessor.h"

#include "impl/NetworkMessageProcessorImpl.h"

using client_server_protocol::NetworkMessage;
using client_server_protocol::Request;
using network_message_processor_impl::NetworkMessageProcessorImpl;

// The QObject base is built before m_impl, so this object can already serve as the parent when
// none was passed.
NetworkMessageProcessor::NetworkMessageProcessor(MorvekServer *server, QObject *parent)
    : QObject(parent),
      m_impl(new NetworkMessageProcessorImpl(server, parent != nullptr ? parent : this)) {}

// Deletes nothing itself, as m_impl is a plain pointer owned through the QObject tree. Given a
// parent, the implementation is this object's sibling and stays until that parent is destroyed.
NetworkMessageProcessor::~NetworkMessageProcessor() = default;

Permission NetworkMessageProcessor::checkPermission(const NetworkMessage &message,
                                                    qint64 userId) const {
  return m_impl->checkPermission(message, userId);
}

RequestHandler *NetworkMessageProcessor::createPreLoginRequestHandler(
    const NetworkMessage &message) const {
  return m_impl->createPreLoginRequestHandler(message);
}

RequestHandler *NetworkMessageProcessor::createRequestHandler(
    const Request &request, qint64 userId, const QByteArray &userSessionId) const {
  return m_impl->createRequestHandler(request, userId, userSessionId);
}

MorvekServer *NetworkMessageProcessor::morvekServer() const { return m_impl->morvekServer(); }

RequestResult NetworkMessageProcessor::handleStatelessRequest(const Request &request,
                                                              qint64 userId) const {
  return m_impl->handleStatelessRequest(request, userId);
}

void NetworkMessageProcessor::onNetworkMessage(const NetworkMessage &networkMessage,
                                               TcpConnection *connection) {
  m_impl->onNetworkMessage(networkMessage, connection);
}
