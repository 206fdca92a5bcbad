/*
 * Builds the event that holds a set of messages before and after a change, and renders both sets.
 */
#include "TextMessagesUpdatedEngineEvent.h"

#include "ToStringBuilder.h"

// The new set comes first; both share one type, so a swap would compile and reverse the change.
TextMessagesUpdatedEngineEvent::TextMessagesUpdatedEngineEvent(
    const TextMessageSet &textMessages, const TextMessageSet &oldTextMessages)
    : EngineEvent(EngineEventType::TextMessagesUpdatedEngineEvent),
      m_textMessages(textMessages),
      m_oldTextMessages(oldTextMessages) {}

QString TextMessagesUpdatedEngineEvent::toString() const {
  ToStringBuilder builder(QStringLiteral("TextMessagesUpdatedEngineEvent"));
  builder.add(QStringLiteral("m_textMessages.toString()"), m_textMessages.toString());
  builder.add(QStringLiteral("m_oldTextMessages.toString()"), m_oldTextMessages.toString());
  return builder.toString();
}
