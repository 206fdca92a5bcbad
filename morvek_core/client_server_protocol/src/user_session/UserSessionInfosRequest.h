/*
 * Declares the request for the sessions of one user, whose id is its only data beyond the request
 * id.
 */
#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int64 m_userId]: the live sessions of one user.
class UserSessionInfosRequest : public Request {
 public:
  UserSessionInfosRequest();
  UserSessionInfosRequest(qint32 requestId, qint64 userId);

  static UserSessionInfosRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 userId() const { return m_userId; }

  bool operator==(const UserSessionInfosRequest &other) const = default;

 private:
  // The initial value gives a default-constructed request a defined id, which the defaulted
  // comparison also reads.
  qint64 m_userId = 0;
};

}  // namespace client_server_protocol
