/*
 * Declares the request that names a room to delete by its id, with conversion to and from the
 * argument list.
 */
#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int64 m_roomId]: deletes a room.
class DeleteRoomRequest : public Request {
 public:
  DeleteRoomRequest();
  DeleteRoomRequest(qint32 requestId, qint64 roomId);

  static DeleteRoomRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 roomId() const { return m_roomId; }

  bool operator==(const DeleteRoomRequest &other) const = default;

 private:
  // Stays 0 in the default request, which is also what fromArgs returns for a list it refuses.
  qint64 m_roomId = 0;
};

}  // namespace client_server_protocol
