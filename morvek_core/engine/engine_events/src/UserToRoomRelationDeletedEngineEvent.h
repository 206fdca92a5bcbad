#pragma once

#include <QtGlobal>

#include "EngineEvent.h"
#include "FlatSet.h"

// The user left the room; the users to tell were taken before the deletion.
class UserToRoomRelationDeletedEngineEvent : public EngineEvent {
 public:
  UserToRoomRelationDeletedEngineEvent(qint64 userId, qint64 roomId,
                                       const FlatSet<qint64> &usersToNotify);

  qint64 userId() const { return m_userId; }
  qint64 roomId() const { return m_roomId; }
  const FlatSet<qint64> &usersToNotify() const { return m_usersToNotify; }

  QString toString() const override;

 private:
  qint64 m_userId;
  qint64 m_roomId;
  FlatSet<qint64> m_usersToNotify;
};
