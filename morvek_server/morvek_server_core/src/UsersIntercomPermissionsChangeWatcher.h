#pragma once

#include <QList>
#include <QObject>

class EngineEvent;
class MorvekServer;
class UserSession;

// Narrows the intercom summaries of live sessions to what their users may still do, so that
// nobody keeps listening, talking, watching or streaming in a room after losing the right to.
// Runs inside the engine event; main thread only.
class UsersIntercomPermissionsChangeWatcher : public QObject {
  Q_OBJECT

 public:
  explicit UsersIntercomPermissionsChangeWatcher(MorvekServer *server);

 private:
  void onEngineEvent(const EngineEvent &event);
  void recheck(const QList<UserSession *> &sessions);

  MorvekServer *m_server;
};
