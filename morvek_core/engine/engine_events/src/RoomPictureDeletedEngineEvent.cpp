/*
 * Builds the event for a removed room picture, which is identified by its room id, and renders
 * that id as text.
 */
#include "RoomPictureDeletedEngineEvent.h"

#include "ToStringBuilder.h"

RoomPictureDeletedEngineEvent::RoomPictureDeletedEngineEvent(qint64 roomId)
    : EngineEvent(EngineEventType::RoomPictureDeletedEngineEvent), m_roomId(roomId) {}

QString RoomPictureDeletedEngineEvent::toString() const {
  ToStringBuilder builder(QStringLiteral("RoomPictureDeletedEngineEvent"));
  builder.add(QStringLiteral("m_roomId"), QString::number(m_roomId));
  return builder.toString();
}
