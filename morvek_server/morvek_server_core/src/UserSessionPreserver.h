#pragma once

#include <QObject>
#include <QtGlobal>

#include "UserSessionSnapshot.h"

class GreenTimer;
class MorvekServer;
class UserSession;

// Lets Web sessions and mobile sessions with a push token survive a restart: keeps a snapshot
// of each in storage, refreshed every minute and deleted when the session ends, and re-creates
// at start-up the sessions whose snapshots have not expired. Main thread only.
class UserSessionPreserver : public QObject {
  Q_OBJECT

 public:
  static constexpr qint64 kDefaultSaveAllIntervalMillis = 60000;

  // The restore runs on the first turn of the event loop, once the whole server is built.
  explicit UserSessionPreserver(MorvekServer *server);

  // Only sessions of existing, active users come back.
  void restoreUserSessionsFromSnapshots();
  bool isUserSessionSnapshotExpired(const UserSessionSnapshot &snapshot) const;

  // How often all snapshots are saved; 60000 ms unless a test changes it.
  void setSaveAllIntervalMillis(qint64 intervalMillis);

 private:
  void saveUserSessionSnapshot(UserSession *session);
  void saveAllUserSessionSnapshots();
  void deleteUserSessionSnapshot(UserSession *session);

  MorvekServer *m_server;
  GreenTimer *m_saveAllTimer;
};
