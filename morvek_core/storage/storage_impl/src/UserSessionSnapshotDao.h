#pragma once

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include "UserSessionSnapshot.h"

// The table USER_SESSION_SNAPSHOT: the sessions kept across a restart of the server.
class UserSessionSnapshotDao {
 public:
  virtual ~UserSessionSnapshotDao() = default;

  // In no particular order.
  virtual QList<UserSessionSnapshot> selectAllUserSessionSnapshots() = 0;
  // A plain insert: a session id that is stored already raises.
  virtual void insertUserSessionSnapshot(const UserSessionSnapshot &userSessionSnapshot) = 0;
  virtual void deleteUserSessionSnapshotByUserSessionId(const QByteArray &userSessionId) = 0;
  // Every stored session of the user, before the user row goes.
  virtual void deleteUserSessionSnapshotsByUserId(qint64 userId) = 0;
  virtual void deleteAllUserSessionSnapshots() = 0;
};
