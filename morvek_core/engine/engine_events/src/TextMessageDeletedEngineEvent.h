#pragma once

#include "EngineEvent.h"
#include "TextMessage.h"

// A message was removed; it carries the whole message as it was stored.
class TextMessageDeletedEngineEvent : public EngineEvent {
 public:
  explicit TextMessageDeletedEngineEvent(const TextMessage &deletedTextMessage);

  const TextMessage &deletedTextMessage() const { return m_deletedTextMessage; }

 private:
  TextMessage m_deletedTextMessage;
};
