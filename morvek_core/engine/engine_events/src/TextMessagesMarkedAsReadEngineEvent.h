#pragma once

#include <QtGlobal>

#include "EngineEvent.h"

// The reader marked messages as read.
class TextMessagesMarkedAsReadEngineEvent : public EngineEvent {
 public:
  explicit TextMessagesMarkedAsReadEngineEvent(qint64 userId);

  qint64 userId() const { return m_userId; }

 private:
  qint64 m_userId;
};
