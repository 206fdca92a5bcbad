#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "UserProperties.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId, String m_userName, String m_password, ByteArray m_userProperties (the
// UserProperties BLOB)]; the password is plain text. The profile item may be missing or of
// another type: the request then holds the default profile and is not null.
class CreateUserRequest : public Request {
 public:
  CreateUserRequest();
  CreateUserRequest(qint32 requestId, const QString &userName, const QString &password,
                    const UserProperties &userProperties);

  static CreateUserRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  // Shows the password by its length only.
  QString toString() const override;

  const QString &userName() const { return m_userName; }
  const QString &password() const { return m_password; }
  const UserProperties &userProperties() const { return m_userProperties; }

  bool operator==(const CreateUserRequest &other) const = default;

 private:
  QString m_userName;
  QString m_password;
  UserProperties m_userProperties;
};

}  // namespace client_server_protocol
