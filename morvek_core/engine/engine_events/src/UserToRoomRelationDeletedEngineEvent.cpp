/*
 * Builds the event for an ended room membership, with its own copy of the set of users to notify,
 * and renders it as text.
 */
#include "UserToRoomRelationDeletedEngineEvent.h"

#include "Int64ListText.h"
#include "ToStringBuilder.h"

UserToRoomRelationDeletedEngineEvent::UserToRoomRelationDeletedEngineEvent(
    qint64 userId, qint64 roomId, const FlatSet<qint64> &usersToNotify)
    : EngineEvent(EngineEventType::UserToRoomRelationDeletedEngineEvent),
      m_userId(userId),
      m_roomId(roomId),
      m_usersToNotify(usersToNotify) {}

QString UserToRoomRelationDeletedEngineEvent::toString() const {
  ToStringBuilder builder(QStringLiteral("UserToRoomRelationDeletedEngineEvent"));
  builder.add(QStringLiteral("m_userId"), QString::number(m_userId));
  builder.add(QStringLiteral("m_roomId"), QString::number(m_roomId));
  // The ids are written out rather than counted: 1, 2 and 3 give m_usersToNotify={1,2,3}.
  int64ListToString(builder, QStringLiteral("m_usersToNotify"), m_usersToNotify.list());
  return builder.toString();
}
