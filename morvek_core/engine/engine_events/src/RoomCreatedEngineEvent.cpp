/*
 * Builds the event for a stored room and renders it as the type name with the room id in decimal.
 */
#include "RoomCreatedEngineEvent.h"

#include "ToStringBuilder.h"

RoomCreatedEngineEvent::RoomCreatedEngineEvent(qint64 roomId)
    : EngineEvent(EngineEventType::RoomCreatedEngineEvent), m_roomId(roomId) {}

QString RoomCreatedEngineEvent::toString() const {
  ToStringBuilder builder(QStringLiteral("RoomCreatedEngineEvent"));
  builder.add(QStringLiteral("m_roomId"), QString::number(m_roomId));
  return builder.toString();
}
