#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "ClientType.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId, String m_userName, String m_password, Int8 m_clientType,
//  String m_clientDeviceToken, Bool m_isClientSignedByProductionCertificate]. Items 3 and 4
// come as a pair (at least 5 items), item 5 with at least 6 items, true when missing.
class LoginRequest : public Request {
 public:
  LoginRequest();
  LoginRequest(qint32 requestId, const QString &userName, const QString &password,
               ClientType clientType, const QString &clientDeviceToken,
               bool isClientSignedByProductionCertificate);

  static LoginRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  // Leaves the password out altogether.
  QString toString() const override;

  const QString &userName() const { return m_userName; }
  const QString &password() const { return m_password; }
  ClientType clientType() const { return m_clientType; }
  const QString &clientDeviceToken() const { return m_clientDeviceToken; }
  bool isClientSignedByProductionCertificate() const {
    return m_isClientSignedByProductionCertificate;
  }

  bool operator==(const LoginRequest &other) const = default;

 private:
  QString m_userName;
  QString m_password;
  ClientType m_clientType = ClientType::Unknown;
  QString m_clientDeviceToken;
  bool m_isClientSignedByProductionCertificate = false;
};

}  // namespace client_server_protocol
