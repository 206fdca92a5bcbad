#pragma once

#include <QtGlobal>

#include "EngineEvent.h"
#include "FlatSet.h"

// A user and everything that went with it is gone: the attachments removed with its messages
// and the users who shared a room with it.
class UserDeletedEngineEvent : public EngineEvent {
 public:
  UserDeletedEngineEvent(qint64 userId, const FlatSet<qint64> &deletedAttachmentIds,
                         const FlatSet<qint64> &usersToNotify);

  qint64 userId() const { return m_userId; }
  const FlatSet<qint64> &deletedAttachmentIds() const { return m_deletedAttachmentIds; }
  const FlatSet<qint64> &usersToNotify() const { return m_usersToNotify; }

  QString toString() const override;

 private:
  qint64 m_userId;
  FlatSet<qint64> m_deletedAttachmentIds;
  FlatSet<qint64> m_usersToNotify;
};
