#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "UserSessionInfoList.h"
#include "core/Response.h"
#include "core/ResponseError.h"

namespace client_server_protocol {

// [Int32 m_requestId, ByteArray m_error, Int64 m_userId, ByteArray m_userSessionInfos (the
// session info list form)]. The list keeps the order it was given or read in.
class UserSessionInfosResponse : public Response {
 public:
  UserSessionInfosResponse();
  UserSessionInfosResponse(qint32 requestId, const ResponseError &error, qint64 userId,
                           const UserSessionInfoList &userSessionInfos);

  static UserSessionInfosResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  // Shows the number of sessions only.
  QString toString() const override;

  qint64 userId() const { return m_userId; }
  const UserSessionInfoList &userSessionInfos() const { return m_userSessionInfos; }

  bool operator==(const UserSessionInfosResponse &other) const = default;

 private:
  qint64 m_userId = 0;
  UserSessionInfoList m_userSessionInfos;
};

}  // namespace client_server_protocol
