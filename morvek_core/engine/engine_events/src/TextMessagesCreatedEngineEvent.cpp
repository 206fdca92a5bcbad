/*
 * Builds the event for one or more stored messages and renders the set and the flag as text.
 */
#include "TextMessagesCreatedEngineEvent.h"

#include "ToStringBuilder.h"

TextMessagesCreatedEngineEvent::TextMessagesCreatedEngineEvent(const TextMessageSet &textMessages,
                                                               bool isNewlyCreated)
    : EngineEvent(EngineEventType::TextMessagesCreatedEngineEvent),
      m_textMessages(textMessages),
      m_isNewlyCreated(isNewlyCreated) {}

// The whole set is rendered through its own toString(); the flag tells a new message from a batch.
QString TextMessagesCreatedEngineEvent::toString() const {
  ToStringBuilder builder(QStringLiteral("TextMessagesCreatedEngineEvent"));
  builder.add(QStringLiteral("m_textMessages.toString()"), m_textMessages.toString());
  builder.addBool(QStringLiteral("m_isNewlyCreated"), m_isNewlyCreated);
  return builder.toString();
}
