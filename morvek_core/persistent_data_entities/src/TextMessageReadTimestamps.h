#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QtGlobal>

// The read time of each user who has read a text message: user id -> UTC milliseconds, at most
// one per user, in ascending user id. The map is implicitly shared.
class TextMessageReadTimestamps {
 public:
  TextMessageReadTimestamps() = default;

  // Raw form: 16-byte entries (user id, read time; little-endian). A trailing remainder
  // shorter than an entry is ignored, so reading never fails.
  static TextMessageReadTimestamps fromByteArray(const QByteArray &bytes);
  QByteArray toByteArray() const;

  void setReadTimestamp(qint64 userId, qint64 readUtcMillis);
  QList<qint64> userIds() const;

  const QMap<qint64, qint64> &userIdToReadUtcMillis() const { return m_userIdToReadUtcMillis; }
  bool isEmpty() const { return m_userIdToReadUtcMillis.isEmpty(); }
  qsizetype size() const { return m_userIdToReadUtcMillis.size(); }

  bool operator==(const TextMessageReadTimestamps &other) const = default;

  QString toString() const;

 private:
  QMap<qint64, qint64> m_userIdToReadUtcMillis;
};
