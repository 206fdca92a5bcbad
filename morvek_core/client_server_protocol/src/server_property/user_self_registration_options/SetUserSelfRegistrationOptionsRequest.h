#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "UserSelfRegistrationOptions.h"
#include "core/Request.h"
#include "core/Response.h"
#include "core/ResponseError.h"

namespace client_server_protocol {

// [Int32 m_requestId, ByteArray m_userSelfRegistrationOptions]: new user self-registration options,
// stored as sent.
class SetUserSelfRegistrationOptionsRequest : public Request {
 public:
  SetUserSelfRegistrationOptionsRequest();
  SetUserSelfRegistrationOptionsRequest(
      qint32 requestId, const UserSelfRegistrationOptions &userSelfRegistrationOptions);

  // Empty option bytes give null options, the "not configured" state. Other bytes that the
  // payload's reader refuses make the whole request null: storing the null options they give
  // would wipe the setting.
  static SetUserSelfRegistrationOptionsRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  const UserSelfRegistrationOptions &userSelfRegistrationOptions() const {
    return m_userSelfRegistrationOptions;
  }

  bool operator==(const SetUserSelfRegistrationOptionsRequest &other) const = default;

 private:
  UserSelfRegistrationOptions m_userSelfRegistrationOptions;
};

// [Int32 m_requestId, ByteArray m_error]
class SetUserSelfRegistrationOptionsResponse : public Response {
 public:
  SetUserSelfRegistrationOptionsResponse();
  SetUserSelfRegistrationOptionsResponse(qint32 requestId, const ResponseError &error);

  static SetUserSelfRegistrationOptionsResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  bool operator==(const SetUserSelfRegistrationOptionsResponse &other) const = default;
};

}  // namespace client_server_protocol
