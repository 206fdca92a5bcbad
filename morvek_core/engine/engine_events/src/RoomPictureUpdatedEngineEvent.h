#pragma once

#include <QtGlobal>

#include "EngineEvent.h"

// A room's picture was created or replaced.
class RoomPictureUpdatedEngineEvent : public EngineEvent {
 public:
  explicit RoomPictureUpdatedEngineEvent(qint64 roomId);

  qint64 roomId() const { return m_roomId; }

  QString toString() const override;

 private:
  qint64 m_roomId;
};
