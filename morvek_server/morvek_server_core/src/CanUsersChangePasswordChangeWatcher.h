#pragma once

#include <QObject>

class EngineEvent;
class MorvekServer;

// Once the server denies changing one's password, clears the mark that forces users to change
// theirs, since they could no longer comply. Runs inside the engine event; main thread only.
class CanUsersChangePasswordChangeWatcher : public QObject {
  Q_OBJECT

 public:
  explicit CanUsersChangePasswordChangeWatcher(MorvekServer *server);

 private:
  void onEngineEvent(const EngineEvent &event);

  MorvekServer *m_server;
};
