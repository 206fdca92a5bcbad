/*
 * Turns a message into a handler object by switching on its type number. The cases of both
 * switches are generated from the rows of the handler tables, and each one builds the handler from
 * the message and sets its context before returning it. A type with no row in the switch's table
 * falls to the default and gives null.
 */
#include "impl/RequestHandlerFactories.h"

#include "RequestHandler.h"
#include "impl/RequestHandlerTable.h"

using client_server_protocol::NetworkMessage;
using client_server_protocol::NetworkMessageType;

namespace network_message_processor_impl {
namespace {

// The message's type names its class, so the cast is exact.
template <typename Handler, typename Message>
RequestHandler *createHandler(const NetworkMessage &message, qint64 userId, MorvekServer *server,
                              const QByteArray &connectionId, const QByteArray &userSessionId) {
  auto *handler = new Handler(static_cast<const Message &>(message));
  // The constructor takes the request alone, so the context has to be set here, before the caller
  // starts the handler.
  handler->setContext(userId, server, connectionId, userSessionId);
  return handler;
}

}  // namespace

// The row X(227, RemoveUserFromPublicRoomRequest) becomes case 227 and creates a
// RemoveUserFromPublicRoomRequestHandler. A wrong number fails the static_assert, and a number
// used twice in one table fails as a duplicate case label.
#define MORVEK_HANDLER_CASE(id, Name)                                                 \
  case id: {                                                                          \
    static_assert(NetworkMessageType::Name == id, "the row's id is its class's type"); \
    return createHandler<Name##Handler, client_server_protocol::Name>(                \
        message, userId, server, connectionId, userSessionId);                        \
  }

RequestHandler *createPreLoginRequestHandler(const NetworkMessage &message, MorvekServer *server,
                                             const QByteArray &connectionId) {
  // The macro's cases use userId and userSessionId by name, so both must exist here under these
  // names.
  const qint64 userId = -1;
  const QByteArray userSessionId;
  switch (message.type().toInt()) {
    MORVEK_PRE_LOGIN_REQUEST_HANDLERS(MORVEK_HANDLER_CASE)
    default:
      return nullptr;
  }
}

RequestHandler *createRequestHandler(const client_server_protocol::Request &request, qint64 userId,
                                     const QByteArray &userSessionId, MorvekServer *server,
                                     const QByteArray &connectionId) {
  // Gives the request the name message, which the macro's cases expect.
  const NetworkMessage &message = request;
  switch (message.type().toInt()) {
    MORVEK_REQUEST_HANDLERS(MORVEK_HANDLER_CASE)
    default:
      return nullptr;
  }
}

#undef MORVEK_HANDLER_CASE

}  // namespace network_message_processor_impl
