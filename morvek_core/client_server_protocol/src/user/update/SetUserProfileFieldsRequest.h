#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "UserProperties.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int64 m_userId, ByteArray m_userProfileFields (the UserProperties BLOB)].
// Profile bytes that do not read give the default profile, not a null request.
class SetUserProfileFieldsRequest : public Request {
 public:
  SetUserProfileFieldsRequest();
  SetUserProfileFieldsRequest(qint32 requestId, qint64 userId,
                              const UserProperties &userProfileFields);

  static SetUserProfileFieldsRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 userId() const { return m_userId; }
  const UserProperties &userProfileFields() const { return m_userProfileFields; }

  bool operator==(const SetUserProfileFieldsRequest &other) const = default;

 private:
  qint64 m_userId = 0;
  UserProperties m_userProfileFields;
};

}  // namespace client_server_protocol
