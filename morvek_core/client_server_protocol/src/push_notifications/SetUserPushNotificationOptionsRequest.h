#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "UserPushNotificationOptions.h"
#include "core/Request.h"
#include "core/Response.h"
#include "core/ResponseError.h"

namespace client_server_protocol {

// [Int32 m_requestId, ByteArray m_userPushNotificationOptions]: the push preferences of the
// requesting session, as their stored bytes.
class SetUserPushNotificationOptionsRequest : public Request {
 public:
  SetUserPushNotificationOptionsRequest();
  SetUserPushNotificationOptionsRequest(
      qint32 requestId, const UserPushNotificationOptions &userPushNotificationOptions);

  // Option bytes that are empty or do not read give the default options; the request stays not
  // null.
  static SetUserPushNotificationOptionsRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  const UserPushNotificationOptions &userPushNotificationOptions() const {
    return m_userPushNotificationOptions;
  }

  bool operator==(const SetUserPushNotificationOptionsRequest &other) const = default;

 private:
  UserPushNotificationOptions m_userPushNotificationOptions;
};

// [Int32 m_requestId, ByteArray m_error]: answers SetUserPushNotificationOptionsRequest.
class SetUserPushNotificationOptionsResponse : public Response {
 public:
  SetUserPushNotificationOptionsResponse();
  SetUserPushNotificationOptionsResponse(qint32 requestId, const ResponseError &error);

  static SetUserPushNotificationOptionsResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  bool operator==(const SetUserPushNotificationOptionsResponse &other) const = default;
};

}  // namespace client_server_protocol
