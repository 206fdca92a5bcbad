/*
 * Builds the event for a changed room; its text names the room but not what changed about it.
 */
#include "RoomUpdatedEngineEvent.h"

#include "ToStringBuilder.h"

RoomUpdatedEngineEvent::RoomUpdatedEngineEvent(qint64 roomId)
    : EngineEvent(EngineEventType::RoomUpdatedEngineEvent), m_roomId(roomId) {}

QString RoomUpdatedEngineEvent::toString() const {
  ToStringBuilder builder(QStringLiteral("RoomUpdatedEngineEvent"));
  builder.add(QStringLiteral("m_roomId"), QString::number(m_roomId));
  return builder.toString();
}
