#pragma once

#include <source_location>

#include "ArgList.h"
#include "TextMessage.h"
#include "core/NetworkMessageType.h"

// The body of the events that carry one whole text message:
// [ByteArray the message's one-message form, ByteArray always empty].
namespace client_server_protocol_impl {

ArgList textMessageEventArgs(const TextMessage &textMessage);

// Item 0 only; an empty form is the null message and is accepted. A missing or mistyped item
// and a form that does not decode both give "Wrong args:" under `where` (the event's fromArgs).
bool readTextMessageEventArgs(const ArgList &args, client_server_protocol::NetworkMessageType type,
                              TextMessage *textMessage,
                              std::source_location where = std::source_location::current());

}  // namespace client_server_protocol_impl
