#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int64 m_userId, String m_currentPassword, String m_newPassword]; both
// passwords are plain text.
class SetUserPasswordRequest : public Request {
 public:
  SetUserPasswordRequest();
  SetUserPasswordRequest(qint32 requestId, qint64 userId, const QString &currentPassword,
                         const QString &newPassword);

  static SetUserPasswordRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  // Shows the passwords by their length only.
  QString toString() const override;

  qint64 userId() const { return m_userId; }
  const QString &currentPassword() const { return m_currentPassword; }
  const QString &newPassword() const { return m_newPassword; }

  bool operator==(const SetUserPasswordRequest &other) const = default;

 private:
  qint64 m_userId = 0;
  QString m_currentPassword;
  QString m_newPassword;
};

}  // namespace client_server_protocol
