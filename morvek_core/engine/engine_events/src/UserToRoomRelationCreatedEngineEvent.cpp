/*
 * Builds the event for a new room membership from two ids and renders both as text.
 */
#include "UserToRoomRelationCreatedEngineEvent.h"

#include "ToStringBuilder.h"

// Both ids are qint64, so swapped arguments would compile; (1, 3) must mean user 1 in room 3.
UserToRoomRelationCreatedEngineEvent::UserToRoomRelationCreatedEngineEvent(qint64 userId,
                                                                           qint64 roomId)
    : EngineEvent(EngineEventType::UserToRoomRelationCreatedEngineEvent),
      m_userId(userId),
      m_roomId(roomId) {}

QString UserToRoomRelationCreatedEngineEvent::toString() const {
  ToStringBuilder builder(QStringLiteral("UserToRoomRelationCreatedEngineEvent"));
  builder.add(QStringLiteral("m_userId"), QString::number(m_userId));
  builder.add(QStringLiteral("m_roomId"), QString::number(m_roomId));
  return builder.toString();
}
