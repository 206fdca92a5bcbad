#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId, String m_userName, String m_emailAddress, String m_verificationCode]: asks
// whether the code is the one e-mailed for the user name and address.
class CheckEmailAddressVerificationCodeRequest : public Request {
 public:
  CheckEmailAddressVerificationCodeRequest();
  CheckEmailAddressVerificationCodeRequest(qint32 requestId, const QString &userName,
                                           const QString &emailAddress,
                                           const QString &verificationCode);

  static CheckEmailAddressVerificationCodeRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  // Shows the code by its length only.
  QString toString() const override;

  const QString &userName() const { return m_userName; }
  const QString &emailAddress() const { return m_emailAddress; }
  const QString &verificationCode() const { return m_verificationCode; }

  bool operator==(const CheckEmailAddressVerificationCodeRequest &other) const = default;

 private:
  QString m_userName;
  QString m_emailAddress;
  QString m_verificationCode;
};

}  // namespace client_server_protocol
