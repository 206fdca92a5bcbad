/*
 * Builds the event around a copy of the removed message, which outlives the record.
 */
#include "TextMessageDeletedEngineEvent.h"

TextMessageDeletedEngineEvent::TextMessageDeletedEngineEvent(const TextMessage &deletedTextMessage)
    : EngineEvent(EngineEventType::TextMessageDeletedEngineEvent),
      m_deletedTextMessage(deletedTextMessage) {}
