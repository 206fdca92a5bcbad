#pragma once

#include <QtGlobal>

#include "EngineEvent.h"

// A user's picture was created or replaced.
class UserPictureChangedEngineEvent : public EngineEvent {
 public:
  explicit UserPictureChangedEngineEvent(qint64 userId);

  qint64 userId() const { return m_userId; }

  QString toString() const override;

 private:
  qint64 m_userId;
};
