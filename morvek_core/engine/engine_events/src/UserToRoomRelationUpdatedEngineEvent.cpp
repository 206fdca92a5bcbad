/*
 * Builds the event for changed membership settings; it holds the two ids and not the settings, so
 * a receiver has to look those up.
 */
#include "UserToRoomRelationUpdatedEngineEvent.h"

#include "ToStringBuilder.h"

UserToRoomRelationUpdatedEngineEvent::UserToRoomRelationUpdatedEngineEvent(qint64 userId,
                                                                           qint64 roomId)
    : EngineEvent(EngineEventType::UserToRoomRelationUpdatedEngineEvent),
      m_userId(userId),
      m_roomId(roomId) {}

// Prints the user before the room, as in [m_userId=1, m_roomId=3].
QString UserToRoomRelationUpdatedEngineEvent::toString() const {
  ToStringBuilder builder(QStringLiteral("UserToRoomRelationUpdatedEngineEvent"));
  builder.add(QStringLiteral("m_userId"), QString::number(m_userId));
  builder.add(QStringLiteral("m_roomId"), QString::number(m_roomId));
  return builder.toString();
}
