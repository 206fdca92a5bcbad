#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "ServerPushNotificationOptions.h"
#include "core/Request.h"
#include "core/Response.h"
#include "core/ResponseError.h"

namespace client_server_protocol {

// [Int32 m_requestId, ByteArray m_serverPushNotificationOptions]: new push notification options; an
// empty private key of the custom Android options keeps the stored one.
class SetServerPushNotificationOptionsRequest : public Request {
 public:
  SetServerPushNotificationOptionsRequest();
  SetServerPushNotificationOptionsRequest(
      qint32 requestId, const ServerPushNotificationOptions &serverPushNotificationOptions);

  // Empty option bytes give null options, the "not configured" state. Other bytes that the
  // payload's reader refuses make the whole request null: storing the null options they give
  // would wipe the setting.
  static SetServerPushNotificationOptionsRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  const ServerPushNotificationOptions &serverPushNotificationOptions() const {
    return m_serverPushNotificationOptions;
  }

  bool operator==(const SetServerPushNotificationOptionsRequest &other) const = default;

 private:
  ServerPushNotificationOptions m_serverPushNotificationOptions;
};

// [Int32 m_requestId, ByteArray m_error]
class SetServerPushNotificationOptionsResponse : public Response {
 public:
  SetServerPushNotificationOptionsResponse();
  SetServerPushNotificationOptionsResponse(qint32 requestId, const ResponseError &error);

  static SetServerPushNotificationOptionsResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  bool operator==(const SetServerPushNotificationOptionsResponse &other) const = default;
};

}  // namespace client_server_protocol
