/*
 * Supplies the root's defaults: a message is neither request nor response unless a subclass
 * overrides the query.
 */
#include "core/NetworkMessage.h"

namespace client_server_protocol {

NetworkMessage::NetworkMessage(NetworkMessageType type, bool isNull)
    : m_type(type), m_isNull(isNull) {}

NetworkMessage::~NetworkMessage() = default;

bool NetworkMessage::isRequest() const { return false; }

bool NetworkMessage::isResponse() const { return false; }

}  // namespace client_server_protocol
