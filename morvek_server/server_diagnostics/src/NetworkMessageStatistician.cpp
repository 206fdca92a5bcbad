/*
 * Adds up count and processing time per message type and logs the sums at an interval.
 * onProcessingStarted and onProcessingFinished time one message with a single shared timer, so
 * messages must not overlap; both timed and given durations end in account(). dump() writes the
 * sums out and starts again from nothing.
 */
#include "NetworkMessageStatistician.h"

#include <QDebug>
#include <QStringList>
#include <QTimer>
#include <algorithm>

using client_server_protocol::NetworkMessageType;

NetworkMessageStatistician::NetworkMessageStatistician(QObject *parent)
    : QObject(parent), m_dumpTimer(new QTimer(this)) {
  setObjectName(QStringLiteral("NetworkMessageStatistician"));
  connect(m_dumpTimer, &QTimer::timeout, this, &NetworkMessageStatistician::dump);
  m_dumpTimer->setInterval(kDumpIntervalMillis);
  m_dumpTimer->start();
}

NetworkMessageStatistician::~NetworkMessageStatistician() { qDeleteAll(m_statistics); }

void NetworkMessageStatistician::onProcessingStarted() { m_processingTimer.start(); }

void NetworkMessageStatistician::onProcessingFinished(const NetworkMessageType &type) {
  account(type, m_processingTimer.isValid() ? m_processingTimer.nsecsElapsed() : 0);
}

void NetworkMessageStatistician::account(const NetworkMessageType &type, qint64 elapsedNanos) {
  if (elapsedNanos >= kSlowProcessingNanos) {
    qWarning() << elapsedNanos / 1000000 << "milliseconds by processing:" << type.name();
  }
  // For a new type operator[] inserts a null pointer; as record refers to that slot, the
  // assignment below stores the new record in the hash.
  NetworkMessageTypeStatistics *&record = m_statistics[type.value()];
  if (record == nullptr) {
    record = new NetworkMessageTypeStatistics{type};
  }
  record->count += 1;
  record->totalProcessingTimeInNanos += elapsedNanos;
}

void NetworkMessageStatistician::dump() {
  QList<NetworkMessageTypeStatistics *> records = m_statistics.values();
  std::sort(records.begin(), records.end(), [](const auto *a, const auto *b) {
    return a->totalProcessingTimeInNanos > b->totalProcessingTimeInNanos;
  });
  QStringList items;
  for (const NetworkMessageTypeStatistics *record : records) {
    // Name, count, milliseconds. The division comes after summing, so 4000000, 4000000 and 4999999
    // ns give 12.
    items.append(record->type.name() + QLatin1Char(':') + QString::number(record->count) +
                 QLatin1Char(':') + QString::number(record->totalProcessingTimeInNanos / 1000000));
  }
  qDebug() << objectName() + QLatin1Char('[') + items.join(QStringLiteral(", ")) +
                  QLatin1Char(']');
  // clear() drops only the pointers, so the records must be deleted first.
  qDeleteAll(m_statistics);
  m_statistics.clear();
}
