#pragma once

#include <QtGlobal>

#include "EngineEvent.h"

// The user became a member of the room.
class UserToRoomRelationCreatedEngineEvent : public EngineEvent {
 public:
  UserToRoomRelationCreatedEngineEvent(qint64 userId, qint64 roomId);

  qint64 userId() const { return m_userId; }
  qint64 roomId() const { return m_roomId; }

  QString toString() const override;

 private:
  qint64 m_userId;
  qint64 m_roomId;
};
