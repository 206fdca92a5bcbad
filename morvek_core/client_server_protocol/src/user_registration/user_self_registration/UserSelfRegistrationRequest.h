#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId, String m_userName, String m_password, String m_emailAddress,
//  String m_verificationCode]: creates an account without logging in; the password is the new
// account's plain password and the code the one e-mailed for the name and address.
class UserSelfRegistrationRequest : public Request {
 public:
  UserSelfRegistrationRequest();
  UserSelfRegistrationRequest(qint32 requestId, const QString &userName, const QString &password,
                              const QString &emailAddress, const QString &verificationCode);

  static UserSelfRegistrationRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  // Shows the password and the code by their lengths only.
  QString toString() const override;

  const QString &userName() const { return m_userName; }
  const QString &password() const { return m_password; }
  const QString &emailAddress() const { return m_emailAddress; }
  const QString &verificationCode() const { return m_verificationCode; }

  bool operator==(const UserSelfRegistrationRequest &other) const = default;

 private:
  QString m_userName;
  QString m_password;
  QString m_emailAddress;
  QString m_verificationCode;
};

}  // namespace client_server_protocol
