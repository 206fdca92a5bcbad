#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// A telemetry sample that a client reports.
class TelemetrySnapshot {
 public:
  TelemetrySnapshot() = default;
  explicit TelemetrySnapshot(qint32 tcpConnectionCount)
      : m_tcpConnectionCount(tcpConnectionCount) {}

  qint32 tcpConnectionCount() const { return m_tcpConnectionCount; }

  // Unreadable bytes give a count of 0.
  static TelemetrySnapshot fromByteArray(const QByteArray &bytes);
  QByteArray toByteArray() const;
  QString toString() const;

  bool operator==(const TelemetrySnapshot &other) const = default;

 private:
  qint32 m_tcpConnectionCount = 0;
};
