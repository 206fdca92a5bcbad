#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int64 m_targetUserId, Int64 m_expireUtcInMillis]: asks for a new token of
// the web API for a user.
class RenewWebApiAccessTokenRequest : public Request {
 public:
  RenewWebApiAccessTokenRequest();
  RenewWebApiAccessTokenRequest(qint32 requestId, qint64 targetUserId, qint64 expireUtcInMillis);

  static RenewWebApiAccessTokenRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 targetUserId() const { return m_targetUserId; }
  qint64 expireUtcInMillis() const { return m_expireUtcInMillis; }

  bool operator==(const RenewWebApiAccessTokenRequest &other) const = default;

 private:
  qint64 m_targetUserId = 0;
  qint64 m_expireUtcInMillis = 0;
};

}  // namespace client_server_protocol
