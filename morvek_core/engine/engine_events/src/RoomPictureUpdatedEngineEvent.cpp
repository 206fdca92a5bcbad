/*
 * Builds the event for a created or replaced room picture; it holds the room id and no image data.
 */
#include "RoomPictureUpdatedEngineEvent.h"

#include "ToStringBuilder.h"

RoomPictureUpdatedEngineEvent::RoomPictureUpdatedEngineEvent(qint64 roomId)
    : EngineEvent(EngineEventType::RoomPictureUpdatedEngineEvent), m_roomId(roomId) {}

QString RoomPictureUpdatedEngineEvent::toString() const {
  ToStringBuilder builder(QStringLiteral("RoomPictureUpdatedEngineEvent"));
  builder.add(QStringLiteral("m_roomId"), QString::number(m_roomId));
  return builder.toString();
}
