#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// What a local data item holds.
// Stored and sent as its number, never its name.
class LocalDataItemDataType {
 public:
  enum Value : qint8 {
    Undefined = 0,
    TextMessagesReadTimestamps = 1,
    StorageCache = 2,
  };

  constexpr LocalDataItemDataType(Value value) : m_value(value) {}

  // Any other number gives Undefined, after one Critical log line.
  static LocalDataItemDataType fromInt(int intValue);

  constexpr Value value() const { return m_value; }
  constexpr int toInt() const { return m_value; }
  QString name() const;

  constexpr bool operator==(const LocalDataItemDataType &other) const = default;

 private:
  Value m_value;
};
