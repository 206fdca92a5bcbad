#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "User.h"
#include "core/Response.h"

namespace client_server_protocol {

// [Int32 m_requestId, ByteArray m_foundUsers (the user list form)]. No error item: the
// response always holds no error. The users stay in match order as sent, repeats included.
class SearchUserResponse : public Response {
 public:
  SearchUserResponse();
  SearchUserResponse(qint32 requestId, const QList<User> &foundUsers);

  static SearchUserResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  // Shows the number of users only.
  QString toString() const override;

  const QList<User> &foundUsers() const { return m_foundUsers; }

  bool operator==(const SearchUserResponse &other) const = default;

 private:
  QList<User> m_foundUsers;
};

}  // namespace client_server_protocol
