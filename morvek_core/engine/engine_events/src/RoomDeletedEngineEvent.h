#pragma once

#include <QtGlobal>

#include "EngineEvent.h"
#include "FlatSet.h"

// A room and its messages are gone; the users to tell are its members before the deletion.
class RoomDeletedEngineEvent : public EngineEvent {
 public:
  RoomDeletedEngineEvent(qint64 roomId, const FlatSet<qint64> &deletedAttachmentIds,
                         const FlatSet<qint64> &usersToNotify);

  qint64 roomId() const { return m_roomId; }
  const FlatSet<qint64> &deletedAttachmentIds() const { return m_deletedAttachmentIds; }
  const FlatSet<qint64> &usersToNotify() const { return m_usersToNotify; }

  QString toString() const override;

 private:
  qint64 m_roomId;
  FlatSet<qint64> m_deletedAttachmentIds;
  FlatSet<qint64> m_usersToNotify;
};
