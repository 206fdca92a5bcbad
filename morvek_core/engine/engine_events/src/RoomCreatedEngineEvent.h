/*
 * Carries just the room id; a handler that needs the room's data must get it elsewhere.
 */
#pragma once

#include <QtGlobal>

#include "EngineEvent.h"

// A room was stored.
class RoomCreatedEngineEvent : public EngineEvent {
 public:
  explicit RoomCreatedEngineEvent(qint64 roomId);

  qint64 roomId() const { return m_roomId; }

  QString toString() const override;

 private:
  qint64 m_roomId;
};
