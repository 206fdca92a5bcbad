#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "UserPicture.h"
#include "core/Response.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int8 m_status, Int64 m_userId, ByteArray m_userPicture (picture form)];
// no error item. The picture is null unless the status is CreatedOrUpdated.
class UserPictureResponse : public Response {
 public:
  enum Status : qint8 {
    StatusNotFound = 0,
    StatusNotModified = 1,
    CreatedOrUpdated = 2,
  };

  // The null response holds StatusNotModified.
  UserPictureResponse();
  UserPictureResponse(qint32 requestId, Status status, qint64 userId,
                      const UserPicture &userPicture);

  static UserPictureResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  // A value outside the table logs "Unexpected status:" and gives its decimal text.
  static QString displayName(Status status);
  // For reading only: a value outside the table logs "Unexpected statusValue:" and gives
  // StatusNotModified, so that a newer peer's status never makes the message unreadable.
  static Status castToStatus(qint8 statusValue);

  Status status() const { return m_status; }
  qint64 userId() const { return m_userId; }
  const UserPicture &userPicture() const { return m_userPicture; }

  bool operator==(const UserPictureResponse &other) const = default;

 private:
  Status m_status = StatusNotModified;
  qint64 m_userId = 0;
  UserPicture m_userPicture;
};

}  // namespace client_server_protocol
