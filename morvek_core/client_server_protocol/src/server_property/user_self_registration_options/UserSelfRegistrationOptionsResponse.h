#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "UserSelfRegistrationOptions.h"
#include "core/Response.h"
#include "core/ResponseError.h"

namespace client_server_protocol {

// [Int32 m_requestId, ByteArray m_error, ByteArray m_userSelfRegistrationOptions]: the stored
// options as their BLOB.
class UserSelfRegistrationOptionsResponse : public Response {
 public:
  UserSelfRegistrationOptionsResponse();
  UserSelfRegistrationOptionsResponse(
      qint32 requestId, const ResponseError &error,
      const UserSelfRegistrationOptions &userSelfRegistrationOptions);

  // Bytes that are no valid BLOB give null options after the payload's own log line; the
  // response itself is still read.
  static UserSelfRegistrationOptionsResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  const UserSelfRegistrationOptions &userSelfRegistrationOptions() const {
    return m_userSelfRegistrationOptions;
  }

  bool operator==(const UserSelfRegistrationOptionsResponse &other) const = default;

 private:
  UserSelfRegistrationOptions m_userSelfRegistrationOptions;
};

}  // namespace client_server_protocol
