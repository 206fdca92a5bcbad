/*
 * Declares the reply that tells a client which self-registration options are in force, holding two
 * independent flags that are set on construction and then only read.
 */
#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Response.h"

namespace client_server_protocol {

// [Int32 m_requestId, Bool m_isUserSelfRegistrationEnabled, Bool m_isEmailVerificationRequired]:
// the two flags of the stored self-registration options.
class UserSelfRegistrationRequirementsResponse : public Response {
 public:
  UserSelfRegistrationRequirementsResponse();
  UserSelfRegistrationRequirementsResponse(qint32 requestId, bool isUserSelfRegistrationEnabled,
                                           bool isEmailVerificationRequired);

  // Gives the null response, with both flags false, when an item cannot be read.
  static UserSelfRegistrationRequirementsResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  bool isUserSelfRegistrationEnabled() const { return m_isUserSelfRegistrationEnabled; }
  bool isEmailVerificationRequired() const { return m_isEmailVerificationRequired; }

  bool operator==(const UserSelfRegistrationRequirementsResponse &other) const = default;

 private:
  // False by default, so a response built without data does not offer registration.
  bool m_isUserSelfRegistrationEnabled = false;
  // False here does not by itself mean that verification was waived; the null response holds the
  // same value.
  bool m_isEmailVerificationRequired = false;
};

}  // namespace client_server_protocol
