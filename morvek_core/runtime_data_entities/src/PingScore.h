/*
 * Holds a latency and jitter pair in milliseconds as a small plain value, filled by
 * PingTimeSeries::score().
 */
#pragma once

#include <QString>
#include <QtGlobal>

// One measurement of a client's ping series.
class PingScore {
 public:
  // Zero in both fields, which equals the score of an empty series.
  PingScore() = default;
  PingScore(qint16 latencyInMillis, qint16 jitterInMillis)
      : m_latencyInMillis(latencyInMillis), m_jitterInMillis(jitterInMillis) {}

  qint16 latencyInMillis() const { return m_latencyInMillis; }
  qint16 jitterInMillis() const { return m_jitterInMillis; }
  QString toString() const;

  bool operator==(const PingScore &other) const = default;

 private:
  qint16 m_latencyInMillis = 0;
  qint16 m_jitterInMillis = 0;
};
