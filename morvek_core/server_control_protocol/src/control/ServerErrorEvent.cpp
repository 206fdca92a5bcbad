/*
 * Converts an error text to a one-item argument list and back, with a null event standing for
 * arguments that could not be read.
 */
#include "control/ServerErrorEvent.h"

#include "ArgReader.h"

namespace morvek_server_control_protocol {

ServerErrorEvent::ServerErrorEvent() : NetworkMessage(NetworkMessageType::ServerErrorEvent, true) {}

// An empty explanation still makes a non-null event; the default constructor is what yields a null
// one.
ServerErrorEvent::ServerErrorEvent(const QString &explanation)
    : NetworkMessage(NetworkMessageType::ServerErrorEvent, false), m_explanation(explanation) {}

ServerErrorEvent ServerErrorEvent::fromArgs(const ArgList &args) {
  ArgReader reader(args);
  const QString explanation = reader.readString();
  // The error state is checked before the text is used, so a missing or mistyped item is logged
  // and never passes as an empty explanation.
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::ServerErrorEvent, args);
    return ServerErrorEvent();
  }
  return ServerErrorEvent(explanation);
}

ArgList ServerErrorEvent::toArgs() const {
  ArgList args;
  args.addString(m_explanation);
  return args;
}

QString ServerErrorEvent::toString() const {
  return bracketedText(QStringLiteral("m_explanation=") + m_explanation);
}

}  // namespace morvek_server_control_protocol
