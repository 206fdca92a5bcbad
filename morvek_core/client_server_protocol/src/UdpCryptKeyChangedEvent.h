#pragma once

#include <QByteArray>
#include <QString>

#include "ArgList.h"
#include "core/NetworkMessage.h"

namespace client_server_protocol {

// [ByteArray m_udpCryptKey]: the key of the session's UDP datagrams, after login and on renewal.
class UdpCryptKeyChangedEvent : public NetworkMessage {
 public:
  UdpCryptKeyChangedEvent();
  explicit UdpCryptKeyChangedEvent(const QByteArray &udpCryptKey);

  static UdpCryptKeyChangedEvent fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  // Shows the key's length only.
  QString toString() const override;

  const QByteArray &udpCryptKey() const { return m_udpCryptKey; }

  bool operator==(const UdpCryptKeyChangedEvent &other) const = default;

 private:
  QByteArray m_udpCryptKey;
};

}  // namespace client_server_protocol
