#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Response.h"
#include "user_registration/user_self_registration/UserSelfRegistrationError.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int8 m_userSelfRegistrationError]: the outcome travels in the enum, so the
// response has no error item.
class UserSelfRegistrationResponse : public Response {
 public:
  UserSelfRegistrationResponse();
  UserSelfRegistrationResponse(qint32 requestId,
                               UserSelfRegistrationError userSelfRegistrationError);

  // A number outside the enum reads as UnspecifiedError; the message stays not null.
  static UserSelfRegistrationResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  UserSelfRegistrationError userSelfRegistrationError() const {
    return m_userSelfRegistrationError;
  }

  bool operator==(const UserSelfRegistrationResponse &other) const = default;

 private:
  UserSelfRegistrationError m_userSelfRegistrationError = UserSelfRegistrationError::NoError;
};

}  // namespace client_server_protocol
