/*
 * Declares the request that sets one user's status, pairing the user id with a UserStatus.
 */
#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "UserStatus.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int64 m_userId, Int8 m_userStatus]. An unknown status code reads as
// Suspended.
class SetUserStatusRequest : public Request {
 public:
  SetUserStatusRequest();
  SetUserStatusRequest(qint32 requestId, qint64 userId, UserStatus userStatus);

  static SetUserStatusRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 userId() const { return m_userId; }
  UserStatus userStatus() const { return m_userStatus; }

  bool operator==(const SetUserStatusRequest &other) const = default;

 private:
  qint64 m_userId = 0;
  // The default request, which fromArgs also returns after a failed read, holds Active and user id
  // 0 as well, so check isNull() before acting on these values.
  UserStatus m_userStatus = UserStatus::Active;
};

}  // namespace client_server_protocol
