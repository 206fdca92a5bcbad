/*
 * Turns one string into an item list and back: toArgs writes the item that fromArgs reads. A list
 * that cannot be read is logged and comes back as a null message, so callers test isNull().
 */
#include "ServerErrorEvent.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

ServerErrorEvent::ServerErrorEvent() : NetworkMessage(NetworkMessageType::ServerErrorEvent, true) {}

ServerErrorEvent::ServerErrorEvent(const QString &explanation)
    : NetworkMessage(NetworkMessageType::ServerErrorEvent, false), m_explanation(explanation) {}

ServerErrorEvent ServerErrorEvent::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const QString explanation = reader.read<QString>();
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::ServerErrorEvent, args);
    return ServerErrorEvent();
  }
  return ServerErrorEvent(explanation);
}

ArgList ServerErrorEvent::toArgs() const {
  ArgList args;
  // The null flag is not among the items; a null event also yields one item, its empty
  // explanation.
  args.addString(m_explanation);
  return args;
}

QString ServerErrorEvent::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("m_explanation"), m_explanation);
  return builder.toString();
}

}  // namespace client_server_protocol
