/*
 * Declares the engine that stores session snapshots, either as a complete list or one at a time by
 * session id.
 */
#pragma once

#include <QObject>

#include "EngineEvent.h"
#include "UserSessionSnapshotEngine.h"

class StorageCache;

namespace engine_impl {

class EngineImpl;

class UserSessionSnapshotEngineImpl : public UserSessionSnapshotEngine {
  Q_OBJECT

 public:
  UserSessionSnapshotEngineImpl(StorageCache *storage, EngineImpl *engine);
  ~UserSessionSnapshotEngineImpl() override;

  // Hands over the snapshots and removes them from storage; the caller must keep the result or
  // save it again.
  QList<UserSessionSnapshot> takeAllUserSessionSnapshots() override;
  void saveUserSessionSnapshots(const QList<UserSessionSnapshot> &snapshots) override;
  void saveUserSessionSnapshot(const UserSessionSnapshot &snapshot) override;
  void deleteUserSessionSnapshotByUserSessionId(const QByteArray &userSessionId) override;

 signals:
  // Declared like every sub-engine's; this one raises nothing.
  void engineEvent(const EngineEvent &event);

 private:
  StorageCache *m_storage;
  EngineImpl *m_engine;
};

}  // namespace engine_impl
