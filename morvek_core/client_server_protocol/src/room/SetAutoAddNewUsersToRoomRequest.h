#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int64 m_roomId, Bool m_autoAddNewUsersToRoom]: whether users created later
// join the room by themselves.
class SetAutoAddNewUsersToRoomRequest : public Request {
 public:
  SetAutoAddNewUsersToRoomRequest();
  SetAutoAddNewUsersToRoomRequest(qint32 requestId, qint64 roomId, bool autoAddNewUsersToRoom);

  static SetAutoAddNewUsersToRoomRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 roomId() const { return m_roomId; }
  bool autoAddNewUsersToRoom() const { return m_autoAddNewUsersToRoom; }

  bool operator==(const SetAutoAddNewUsersToRoomRequest &other) const = default;

 private:
  qint64 m_roomId = 0;
  bool m_autoAddNewUsersToRoom = false;
};

}  // namespace client_server_protocol
