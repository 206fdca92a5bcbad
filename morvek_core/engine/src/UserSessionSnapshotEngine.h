#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>

#include "UserSessionSnapshot.h"

// The sub-engine of saved user session snapshots, reached through
// Engine::userSessionSnapshotEngine. A snapshot of a user who is not stored is never saved.
// Raises no events.
class UserSessionSnapshotEngine : public QObject {
 public:
  explicit UserSessionSnapshotEngine(QObject *parent = nullptr);
  ~UserSessionSnapshotEngine() override;

  // Every stored snapshot, which the table then no longer holds.
  virtual QList<UserSessionSnapshot> takeAllUserSessionSnapshots() = 0;
  // Replaces all stored snapshots by those of the list whose user exists.
  virtual void saveUserSessionSnapshots(const QList<UserSessionSnapshot> &snapshots) = 0;
  // Replaces the stored snapshot of the session; only removes it when the user is gone.
  virtual void saveUserSessionSnapshot(const UserSessionSnapshot &snapshot) = 0;
  virtual void deleteUserSessionSnapshotByUserSessionId(const QByteArray &userSessionId) = 0;
};
