#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "UserSet.h"
#include "core/Response.h"

namespace client_server_protocol {

// [Int32 m_requestId, ByteArray m_users (the user list form)]. No error item: the response
// always holds no error. The users read become a UserSet: id order, the first user of an id
// kept.
class UsersByUserIdsResponse : public Response {
 public:
  UsersByUserIdsResponse();
  UsersByUserIdsResponse(qint32 requestId, const UserSet &users);

  static UsersByUserIdsResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  const UserSet &users() const { return m_users; }

  bool operator==(const UsersByUserIdsResponse &other) const = default;

 private:
  UserSet m_users;
};

}  // namespace client_server_protocol
