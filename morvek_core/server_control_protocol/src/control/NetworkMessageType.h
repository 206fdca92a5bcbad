#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

namespace morvek_server_control_protocol {

// The 16-bit type id of a control channel message. It travels as the integer.
class NetworkMessageType {
 public:
  enum Value : qint16 {
    Unknown = 0,
    ServerErrorEvent = 1,
    PingRequest = 10,
    PingResponse = 11,
    ServerInitialInfoRequest = 12,
    ServerInitialInfoResponse = 13,
    CreateOrUpdateAdminAccountCommand = 14,
  };

  constexpr NetworkMessageType() = default;
  constexpr NetworkMessageType(Value value) : m_value(value) {}

  // A listed value gives itself; any other gives Unknown after one Critical line
  // "Unexpected value: <n>".
  static NetworkMessageType fromInt16Value(qint16 value);
  static const QList<NetworkMessageType> &allValues();

  constexpr Value value() const { return m_value; }
  constexpr int toInt() const { return m_value; }
  QString name() const;

  friend constexpr bool operator==(NetworkMessageType a, NetworkMessageType b) = default;

 private:
  Value m_value = Unknown;
};

}  // namespace morvek_server_control_protocol
