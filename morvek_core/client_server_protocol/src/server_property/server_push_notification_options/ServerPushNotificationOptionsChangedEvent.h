#pragma once

#include <QString>

#include "ArgList.h"
#include "ServerPushNotificationOptions.h"
#include "core/NetworkMessage.h"

namespace client_server_protocol {

// [ByteArray m_serverPushNotificationOptions]: the stored options have changed.
class ServerPushNotificationOptionsChangedEvent : public NetworkMessage {
 public:
  ServerPushNotificationOptionsChangedEvent();
  explicit ServerPushNotificationOptionsChangedEvent(
      const ServerPushNotificationOptions &serverPushNotificationOptions);

  // Bytes that are no valid BLOB give null options after the payload's own log line; the
  // event itself is still read.
  static ServerPushNotificationOptionsChangedEvent fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  const ServerPushNotificationOptions &serverPushNotificationOptions() const {
    return m_serverPushNotificationOptions;
  }

  bool operator==(const ServerPushNotificationOptionsChangedEvent &other) const = default;

 private:
  ServerPushNotificationOptions m_serverPushNotificationOptions;
};

}  // namespace client_server_protocol
