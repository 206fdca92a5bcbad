#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId, String m_userName, String m_emailAddress]: asks the server to e-mail a
// verification code to the address of a registration under the user name.
class SendEmailAddressVerificationCodeRequest : public Request {
 public:
  SendEmailAddressVerificationCodeRequest();
  SendEmailAddressVerificationCodeRequest(qint32 requestId, const QString &userName,
                                          const QString &emailAddress);

  static SendEmailAddressVerificationCodeRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  const QString &userName() const { return m_userName; }
  const QString &emailAddress() const { return m_emailAddress; }

  bool operator==(const SendEmailAddressVerificationCodeRequest &other) const = default;

 private:
  QString m_userName;
  QString m_emailAddress;
};

}  // namespace client_server_protocol
