#pragma once

#include <QtGlobal>

#include "EngineEvent.h"

// A user account was stored.
class UserCreatedEngineEvent : public EngineEvent {
 public:
  explicit UserCreatedEngineEvent(qint64 userId);

  qint64 userId() const { return m_userId; }

 private:
  qint64 m_userId;
};
