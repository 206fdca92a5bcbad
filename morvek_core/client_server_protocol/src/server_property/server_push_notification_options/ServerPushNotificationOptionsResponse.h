#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "ServerPushNotificationOptions.h"
#include "core/Response.h"
#include "core/ResponseError.h"

namespace client_server_protocol {

// [Int32 m_requestId, ByteArray m_error, ByteArray m_serverPushNotificationOptions]: the stored
// options as their BLOB.
class ServerPushNotificationOptionsResponse : public Response {
 public:
  ServerPushNotificationOptionsResponse();
  ServerPushNotificationOptionsResponse(
      qint32 requestId, const ResponseError &error,
      const ServerPushNotificationOptions &serverPushNotificationOptions);

  // Bytes that are no valid BLOB give null options after the payload's own log line; the
  // response itself is still read.
  static ServerPushNotificationOptionsResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  const ServerPushNotificationOptions &serverPushNotificationOptions() const {
    return m_serverPushNotificationOptions;
  }

  bool operator==(const ServerPushNotificationOptionsResponse &other) const = default;

 private:
  ServerPushNotificationOptions m_serverPushNotificationOptions;
};

}  // namespace client_server_protocol
