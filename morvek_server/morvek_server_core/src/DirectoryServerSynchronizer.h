#pragma once

#include <QObject>
#include <QPointer>
#include <QtGlobal>
#include <memory>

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
// success changes nobody. The changes of a complete search are made a slice per event-loop
// turn, so that other clients are served meanwhile; the interval's next run waits for them.
class DirectoryServerSynchronizer : public QObject {
  Q_OBJECT

 public:
  static constexpr qint64 kMinSyncIntervalMillis = 30000;
  static constexpr int kSearchTimeLimitSeconds = 30;

  DirectoryServerSynchronizer(Engine *engine, MorvekServer *server);
  ~DirectoryServerSynchronizer() override;

  // Abandons a run in progress, with the changes it has not made yet, and starts a new one.
  void synchronize();
  // The directory session of the run in progress; null once its search has ended.
  DirectoryServerSession *session() const;
  // From the start of a run until its last change is made.
  bool isRunning() const;
  GreenTimer *timer() const { return m_timer; }

 private slots:
  void onEngineEvent(const EngineEvent &event);
  void onDirectoryServerSessionStateChanged();
  void onDirectoryServerUsersSearchResultsStateChanged();
  void onTimer();

 private:
  struct Application;

  void closeSession();
  // Makes the changes of the application from the next one until the slice is spent.
  void applyFromNext();

  Engine *m_engine;
  int m_operationTimeoutMillis;
  QPointer<DirectoryServerSession> m_session;
  GreenTimer *m_timer;
  std::unique_ptr<Application> m_application;
  quint64 m_applicationCount = 0;
  // The interval ended while an application was being made.
  bool m_isRunDue = false;
};
