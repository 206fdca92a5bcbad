#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "User.h"
#include "core/Response.h"
#include "core/ResponseError.h"

namespace client_server_protocol {

// [Int32 m_requestId, ByteArray m_error, ByteArray m_createdUser (the user form)]. A failed
// creation carries the null user, which travels as empty bytes.
class CreateUserResponse : public Response {
 public:
  CreateUserResponse();
  CreateUserResponse(qint32 requestId, const ResponseError &error, const User &createdUser);

  static CreateUserResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  const User &createdUser() const { return m_createdUser; }

  bool operator==(const CreateUserResponse &other) const = default;

 private:
  User m_createdUser;
};

}  // namespace client_server_protocol
