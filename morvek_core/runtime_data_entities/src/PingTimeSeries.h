#pragma once

#include <QList>
#include <QtGlobal>

#include "NumberListEquality.h"
#include "PingScore.h"

// The recent round-trip times of one session's pings, oldest first.
class PingTimeSeries {
 public:
  static constexpr qsizetype kMaxTimeCount = 64;

  PingTimeSeries() = default;
  // Exactly the given times, oldest first, as a peer reports them: not cut to kMaxTimeCount.
  static PingTimeSeries fromTimes(const QList<qint16> &times);

  // Keeps the newest kMaxTimeCount times; the time is truncated to 16 bits.
  void append(qint64 timeInMillis);
  // Mean latency and mean difference of neighbouring times, fractions dropped.
  PingScore score() const;
  // The newest min(n, size) times in stored order.
  PingTimeSeries last(qsizetype n) const;

  QList<qint16> times() const { return m_times; }
  qsizetype size() const { return m_times.size(); }
  bool isEmpty() const { return m_times.isEmpty(); }

  bool operator==(const PingTimeSeries &other) const {
    return numberListsEqual(m_times, other.m_times);
  }

 private:
  QList<qint16> m_times;
};
