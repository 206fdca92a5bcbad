/*
 * Carries just the id of the user whose picture went, not the picture itself.
 */
#pragma once

#include <QtGlobal>

#include "EngineEvent.h"

// A user's picture was removed.
class UserPictureDeletedEngineEvent : public EngineEvent {
 public:
  explicit UserPictureDeletedEngineEvent(qint64 userId);

  qint64 userId() const { return m_userId; }

  QString toString() const override;

 private:
  qint64 m_userId;
};
