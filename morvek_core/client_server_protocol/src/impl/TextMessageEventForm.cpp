/*
 * Wraps a single text message as an event's argument list and unwraps it again, leaving the
 * encoding of the message itself to TextMessageSerializer.
 */
#include "impl/TextMessageEventForm.h"

#include "core/MessageArgsReader.h"
#include "impl/TextMessageSerializer.h"

namespace client_server_protocol_impl {

using client_server_protocol::MessageArgsReader;
using client_server_protocol::TextMessageSerializer;

ArgList textMessageEventArgs(const TextMessage &textMessage) {
  ArgList args;
  args.addByteArray(TextMessageSerializer::toByteArray(textMessage));
  args.addByteArray(QByteArray());
  return args;
}

bool readTextMessageEventArgs(const ArgList &args, client_server_protocol::NetworkMessageType type,
                              TextMessage *textMessage, std::source_location where) {
  MessageArgsReader reader(args);
  const QByteArray form = reader.read<QByteArray>();
  // The item error is tested first, because a missing item must not pass for an empty form, which
  // would be accepted as the null message.
  if (reader.hasError() || !TextMessageSerializer::fromByteArray(form, textMessage)) {
    client_server_protocol::logWrongArgs(type, args, where);
    return false;
  }
  return true;
}

}  // namespace client_server_protocol_impl
