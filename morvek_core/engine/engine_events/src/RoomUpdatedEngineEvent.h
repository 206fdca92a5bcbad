/*
 * Carries just the room id, without old or new values, so handlers cannot see what changed.
 */
#pragma once

#include <QtGlobal>

#include "EngineEvent.h"

// A stored room changed.
class RoomUpdatedEngineEvent : public EngineEvent {
 public:
  explicit RoomUpdatedEngineEvent(qint64 roomId);

  qint64 roomId() const { return m_roomId; }

  QString toString() const override;

 private:
  qint64 m_roomId;
};
