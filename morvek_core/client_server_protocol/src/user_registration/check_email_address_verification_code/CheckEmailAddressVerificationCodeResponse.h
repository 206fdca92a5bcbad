/*
 * Declares the reply to a verification-code check, holding one flag that is set on construction
 * and only read afterwards.
 */
#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Response.h"

namespace client_server_protocol {

// [Int32 m_requestId, Bool m_isVerificationCodeValid]: whether the code matches a pending
// registration.
class CheckEmailAddressVerificationCodeResponse : public Response {
 public:
  CheckEmailAddressVerificationCodeResponse();
  // Sets the verdict together with the id of the request it answers.
  CheckEmailAddressVerificationCodeResponse(qint32 requestId, bool isVerificationCodeValid);

  static CheckEmailAddressVerificationCodeResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  bool isVerificationCodeValid() const { return m_isVerificationCodeValid; }

  bool operator==(const CheckEmailAddressVerificationCodeResponse &other) const = default;

 private:
  // False until a verdict is given, so a missing answer counts as a code that is not valid.
  bool m_isVerificationCodeValid = false;
};

}  // namespace client_server_protocol
