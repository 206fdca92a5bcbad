/*
 * Offers a session's saved state as a read-only value: there are no setters, so a changed snapshot
 * is made by constructing a new one and assigning it.
 */
#pragma once

#include <QByteArray>
#include <QSharedDataPointer>
#include <QtGlobal>

#include "UserSessionSnapshotProperties.h"

class UserSessionSnapshotData;

// A preserved session, stored so that it can be restored after a server restart.
class UserSessionSnapshot {
 public:
  // The null snapshot: empty session id, user id 0, default properties, time 0.
  UserSessionSnapshot();
  UserSessionSnapshot(const QByteArray &userSessionId, qint64 userId,
                      const UserSessionSnapshotProperties &properties,
                      qint64 lastAccessedByClientUtcMillis);
  UserSessionSnapshot(const UserSessionSnapshot &other);
  UserSessionSnapshot(UserSessionSnapshot &&other) noexcept;
  UserSessionSnapshot &operator=(const UserSessionSnapshot &other);
  UserSessionSnapshot &operator=(UserSessionSnapshot &&other) noexcept;
  ~UserSessionSnapshot();

  bool isNull() const;
  // The reference points into the shared record, so copy the id if it must outlive this snapshot.
  const QByteArray &userSessionId() const;
  qint64 userId() const;
  const UserSessionSnapshotProperties &properties() const;
  qint64 lastAccessedByClientUtcMillis() const;

  bool operator==(const UserSessionSnapshot &other) const;

 private:
  QSharedDataPointer<UserSessionSnapshotData> d;
};
