/*
 * Builds the event for a deleted user, copying both id sets so that it does not depend on the
 * caller's, and renders it as text.
 */
#include "UserDeletedEngineEvent.h"

#include "Int64ListText.h"
#include "ToStringBuilder.h"

UserDeletedEngineEvent::UserDeletedEngineEvent(qint64 userId,
                                               const FlatSet<qint64> &deletedAttachmentIds,
                                               const FlatSet<qint64> &usersToNotify)
    : EngineEvent(EngineEventType::UserDeletedEngineEvent),
      m_userId(userId),
      m_deletedAttachmentIds(deletedAttachmentIds),
      m_usersToNotify(usersToNotify) {}

QString UserDeletedEngineEvent::toString() const {
  ToStringBuilder builder(QStringLiteral("UserDeletedEngineEvent"));
  builder.add(QStringLiteral("m_userId"), QString::number(m_userId));
  // Only the number of attachments is printed, while the users are listed in full: three
  // attachment ids give 3, users 1 and 7 give {1,7}.
  builder.add(QStringLiteral("m_deletedAttachmentIds.size()"),
              QString::number(m_deletedAttachmentIds.size()));
  int64ListToString(builder, QStringLiteral("m_usersToNotify"), m_usersToNotify.list());
  return builder.toString();
}
