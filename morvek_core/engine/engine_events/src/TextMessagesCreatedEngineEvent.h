#pragma once

#include "EngineEvent.h"
#include "TextMessageSet.h"

// Messages were stored: one newly created message, or a batch (isNewlyCreated false).
class TextMessagesCreatedEngineEvent : public EngineEvent {
 public:
  TextMessagesCreatedEngineEvent(const TextMessageSet &textMessages, bool isNewlyCreated);

  const TextMessageSet &textMessages() const { return m_textMessages; }
  bool isNewlyCreated() const { return m_isNewlyCreated; }

  QString toString() const override;

 private:
  TextMessageSet m_textMessages;
  bool m_isNewlyCreated;
};
