/*
 * Turns the table of inline handlers into a switch over the message's type number, which passes
 * the message to the handler of its class.
 */
#include "impl/InlineMessageHandlers.h"

using client_server_protocol::NetworkMessage;
using client_server_protocol::NetworkMessageType;

namespace network_message_processor_impl {

// The cast relies on the type number alone, so the assertion stops the build when a row pairs a
// number with the wrong class. A number used twice fails too, as a duplicate case label.
#define MORVEK_INLINE_CASE(id, Name)                                                            \
  case id: {                                                                                    \
    static_assert(NetworkMessageType::Name == id, "the row's id is its class's type");           \
    Name##Handler::handle(static_cast<const client_server_protocol::Name &>(message), server,    \
                          session, connection);                                                 \
    return true;                                                                                \
  }

bool handleInlineMessage(const NetworkMessage &message, MorvekServer *server, UserSession *session,
                         TcpConnection *connection) {
  switch (message.type().toInt()) {
    MORVEK_INLINE_MESSAGE_HANDLERS(MORVEK_INLINE_CASE)
    default:
      return false;
  }
}

#undef MORVEK_INLINE_CASE

}  // namespace network_message_processor_impl
