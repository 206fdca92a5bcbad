#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId, String m_userName]: asks, before login, whether a new account may take the
// user name.
class IsUserNameAvailableRequest : public Request {
 public:
  IsUserNameAvailableRequest();
  IsUserNameAvailableRequest(qint32 requestId, const QString &userName);

  static IsUserNameAvailableRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  const QString &userName() const { return m_userName; }

  bool operator==(const IsUserNameAvailableRequest &other) const = default;

 private:
  QString m_userName;
};

}  // namespace client_server_protocol
