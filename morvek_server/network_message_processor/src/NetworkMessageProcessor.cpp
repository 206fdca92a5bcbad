#include "NetworkMessageProcessor.h"

NetworkMessageProcessor::NetworkMessageProcessor(MorvekServer *server, QObject *parent)
    : QObject(parent), m_server(server) {}

NetworkMessageProcessor::~NetworkMessageProcessor() = default;

void NetworkMessageProcessor::onNetworkMessage(
    const client_server_protocol::NetworkMessage &networkMessage, TcpConnection *connection) {
  Q_UNUSED(networkMessage);
  Q_UNUSED(connection);
}
