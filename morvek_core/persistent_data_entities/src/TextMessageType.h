#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// What a text message is.
// Stored and sent as its number, never its name.
class TextMessageType {
 public:
  enum Value : qint16 {
    Regular = 0,
    Issue = 256,
    Meeting = 512,
  };

  constexpr TextMessageType(Value value) : m_value(value) {}

  // Any other number gives Regular, after one Critical log line.
  static TextMessageType fromInt(int intValue);

  constexpr Value value() const { return m_value; }
  constexpr int toInt() const { return m_value; }
  QString name() const;

  constexpr bool operator==(const TextMessageType &other) const = default;

 private:
  Value m_value;
};
