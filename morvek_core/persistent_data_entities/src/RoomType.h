#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// Whether a room is private or public.
// Stored and sent as its number, never its name.
class RoomType {
 public:
  enum Value : qint8 {
    Private = 0,
    Public = 1,
  };

  constexpr RoomType(Value value) : m_value(value) {}

  // Any other number gives Private, after one Critical log line.
  static RoomType fromInt(int intValue);
  // Every member once, ascending.
  static const QList<RoomType> &allValues();

  constexpr Value value() const { return m_value; }
  constexpr int toInt() const { return m_value; }
  QString name() const;

  constexpr bool operator==(const RoomType &other) const = default;

 private:
  Value m_value;
};
