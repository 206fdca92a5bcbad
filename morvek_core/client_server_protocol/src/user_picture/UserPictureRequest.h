#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int64 m_userId, Int64 m_userPictureLastModifiedUtcMillis]: asks for one
// user's picture; the time is that of the copy the client holds, so a current copy is answered
// without the image.
class UserPictureRequest : public Request {
 public:
  UserPictureRequest();
  UserPictureRequest(qint32 requestId, qint64 userId, qint64 userPictureLastModifiedUtcMillis);

  static UserPictureRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 userId() const { return m_userId; }
  qint64 userPictureLastModifiedUtcMillis() const { return m_userPictureLastModifiedUtcMillis; }

  bool operator==(const UserPictureRequest &other) const = default;

 private:
  qint64 m_userId = 0;
  qint64 m_userPictureLastModifiedUtcMillis = 0;
};

}  // namespace client_server_protocol
