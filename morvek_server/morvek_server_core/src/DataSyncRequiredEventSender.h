#pragma once

#include <QList>
#include <QObject>
#include <QSet>
#include <QtGlobal>

class GreenTimer;
class MorvekServer;

// Gathers the users concerned by a burst of engine events and, a short pause after the last
// of them, tells each of their connections once to synchronise its data. Main thread only.
class DataSyncRequiredEventSender : public QObject {
  Q_OBJECT

 public:
  static constexpr qint64 kDefaultGatheringIntervalMillis = 100;

  DataSyncRequiredEventSender(MorvekServer *server, QObject *parent);

  // Every call while ids are pending restarts the pause, an empty list included.
  void enqueueUserIds(const QList<qint64> &userIds);

  // The pause after the last enqueue; 100 ms unless a test changes it. The shared timer tick
  // fires it up to about 25 ms early or late.
  void setGatheringIntervalMillis(qint64 intervalMillis) { m_intervalMillis = intervalMillis; }
  bool isPending() const { return !m_pendingUserIds.isEmpty(); }

 private slots:
  void onService();

 private:
  MorvekServer *m_server;
  QSet<qint64> m_pendingUserIds;
  GreenTimer *m_timer;
  qint64 m_intervalMillis = kDefaultGatheringIntervalMillis;
};
