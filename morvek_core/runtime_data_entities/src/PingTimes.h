#pragma once

#include <QMultiMap>
#include <QString>
#include <QtGlobal>

#include "PingTimeSeries.h"

// The ping series of several sessions keyed by user id; a user with several sessions has one
// series per session under the same key.
class PingTimes {
 public:
  PingTimes() = default;
  explicit PingTimes(const QMultiMap<qint64, PingTimeSeries> &seriesByUserId)
      : m_seriesByUserId(seriesByUserId) {}

  // Adds one session's series after the series already held for the user.
  void insert(qint64 userId, const PingTimeSeries &series);
  QMultiMap<qint64, PingTimeSeries> seriesByUserId() const { return m_seriesByUserId; }
  bool isEmpty() const { return m_seriesByUserId.isEmpty(); }

  // One pair per series, named by its user id.
  QString toString() const;

  bool operator==(const PingTimes &other) const = default;

 private:
  QMultiMap<qint64, PingTimeSeries> m_seriesByUserId;
};
