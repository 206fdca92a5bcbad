#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Response.h"
#include "core/ResponseError.h"

namespace client_server_protocol {

// [Int32 m_requestId, ByteArray m_error, Int64List m_userAddedToRoomIds]: the rooms the user
// was added to, in the order the handler gave them (never re-sorted); none with an error.
class AddUserToPublicRoomsResponse : public Response {
 public:
  AddUserToPublicRoomsResponse();
  // No rooms: the refusal of a request.
  AddUserToPublicRoomsResponse(qint32 requestId, const ResponseError &error);
  AddUserToPublicRoomsResponse(qint32 requestId, const ResponseError &error,
                               const QList<qint64> &userAddedToRoomIds);

  static AddUserToPublicRoomsResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  const QList<qint64> &userAddedToRoomIds() const { return m_userAddedToRoomIds; }

  bool operator==(const AddUserToPublicRoomsResponse &other) const;

 private:
  QList<qint64> m_userAddedToRoomIds;
};

}  // namespace client_server_protocol
