#pragma once

#include <QString>
#include <QtGlobal>

// Which client program a session belongs to. Stored and sent as its number.
class ClientType {
 public:
  enum Value : qint8 {
    Unknown = 0,
    Windows = 1,
    MacOS = 2,
    LinuxDesktop = 3,
    Android = 4,
    iOS = 5,
    Web = 6,
  };

  constexpr ClientType(Value value) : m_value(value) {}

  // Any other number gives Unknown, after one Critical log line.
  static ClientType fromInt(int intValue);

  constexpr Value value() const { return m_value; }
  constexpr int toInt() const { return m_value; }
  QString name() const;
  // Android and iOS only.
  constexpr bool isMobile() const { return m_value == Android || m_value == iOS; }

  constexpr bool operator==(const ClientType &other) const = default;

 private:
  Value m_value;
};
