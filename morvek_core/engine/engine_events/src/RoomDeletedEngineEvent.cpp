/*
 * Builds the event for a deleted room and renders it as text.
 */
#include "RoomDeletedEngineEvent.h"

#include "Int64ListText.h"
#include "ToStringBuilder.h"

// The attachment ids come before the user ids; both sets share one type, so a swap would compile.
RoomDeletedEngineEvent::RoomDeletedEngineEvent(qint64 roomId,
                                               const FlatSet<qint64> &deletedAttachmentIds,
                                               const FlatSet<qint64> &usersToNotify)
    : EngineEvent(EngineEventType::RoomDeletedEngineEvent),
      m_roomId(roomId),
      m_deletedAttachmentIds(deletedAttachmentIds),
      m_usersToNotify(usersToNotify) {}

// Shows the attachments as a count but passes the users on as a list, so the text does not tell
// which attachments were removed.
QString RoomDeletedEngineEvent::toString() const {
  ToStringBuilder builder(QStringLiteral("RoomDeletedEngineEvent"));
  builder.add(QStringLiteral("m_roomId"), QString::number(m_roomId));
  builder.add(QStringLiteral("m_deletedAttachmentIds.size()"),
              QString::number(m_deletedAttachmentIds.size()));
  int64ListToString(builder, QStringLiteral("m_usersToNotify"), m_usersToNotify.list());
  return builder.toString();
}
