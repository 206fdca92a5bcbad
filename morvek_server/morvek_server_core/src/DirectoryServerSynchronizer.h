#pragma once

#include <QObject>
#include <QPointer>
#include <QtGlobal>

class DirectoryServerSession;
class Engine;
class EngineEvent;
class GreenTimer;
class MorvekServer;

// Synchronises the local users with the configured directory server, while directory and user
// synchronisation are both enabled: right after start-up, then one interval (at least 30 s)
// after the start of each run, and at once when the directory settings change. A run creates
// and updates the users of the directory's entries and suspends those that came from the
// directory and are no longer in it; a search that the directory does not complete with
// success changes nobody.
class DirectoryServerSynchronizer : public QObject {
  Q_OBJECT

 public:
  static constexpr qint64 kMinSyncIntervalMillis = 30000;
  static constexpr int kSearchTimeLimitSeconds = 30;

  DirectoryServerSynchronizer(Engine *engine, MorvekServer *server);

  // Abandons a run in progress and starts a new one.
  void synchronize();
  // The run in progress; null between runs.
  DirectoryServerSession *session() const;
  GreenTimer *timer() const { return m_timer; }

 private slots:
  void onEngineEvent(const EngineEvent &event);
  void onDirectoryServerSessionStateChanged();
  void onDirectoryServerUsersSearchResultsStateChanged();

 private:
  void closeSession();

  Engine *m_engine;
  int m_operationTimeoutMillis;
  QPointer<DirectoryServerSession> m_session;
  GreenTimer *m_timer;
};
