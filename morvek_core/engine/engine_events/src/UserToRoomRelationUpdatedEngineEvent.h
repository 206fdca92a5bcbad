#pragma once

#include <QtGlobal>

#include "EngineEvent.h"

// The member's settings for the room were written.
class UserToRoomRelationUpdatedEngineEvent : public EngineEvent {
 public:
  UserToRoomRelationUpdatedEngineEvent(qint64 userId, qint64 roomId);

  qint64 userId() const { return m_userId; }
  qint64 roomId() const { return m_roomId; }

  QString toString() const override;

 private:
  qint64 m_userId;
  qint64 m_roomId;
};
