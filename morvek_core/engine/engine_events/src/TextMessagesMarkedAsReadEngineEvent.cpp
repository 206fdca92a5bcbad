/*
 * Builds the event from the user id; it does not say which messages were marked.
 */
#include "TextMessagesMarkedAsReadEngineEvent.h"

TextMessagesMarkedAsReadEngineEvent::TextMessagesMarkedAsReadEngineEvent(qint64 userId)
    : EngineEvent(EngineEventType::TextMessagesMarkedAsReadEngineEvent), m_userId(userId) {}
