#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QtGlobal>

#include "core/NetworkMessageType.h"

class QTimer;

// How many messages of each type were processed and how long they took, written to the log
// every 60000 ms and then forgotten; single messages of 51 ms or more are warned about. Used
// on the thread that owns it.
class NetworkMessageStatistician : public QObject {
  Q_OBJECT

 public:
  static constexpr int kDumpIntervalMillis = 60000;
  static constexpr qint64 kSlowProcessingNanos = 51000000;

  explicit NetworkMessageStatistician(QObject *parent);
  ~NetworkMessageStatistician() override;

  void onProcessingStarted();
  // Accounts one message, timed from the last onProcessingStarted (0 when never started).
  void onProcessingFinished(const client_server_protocol::NetworkMessageType &type);
  // Accounts one message whose processing took the given time.
  void account(const client_server_protocol::NetworkMessageType &type, qint64 elapsedNanos);
  void dump();

 private:
  struct NetworkMessageTypeStatistics {
    client_server_protocol::NetworkMessageType type;
    qint64 count = 0;
    qint64 totalProcessingTimeInNanos = 0;
  };

  QHash<qint16, NetworkMessageTypeStatistics *> m_statistics;
  QTimer *m_dumpTimer;
  QElapsedTimer m_processingTimer;
};
