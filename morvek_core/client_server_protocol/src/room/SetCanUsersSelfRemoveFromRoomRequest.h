/*
 * Declares the request with a room id and one flag, both private and without setters, so a change
 * means building a new request.
 */
#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int64 m_roomId, Bool m_canUsersSelfRemoveFromRoom]: whether users may remove
// themselves from the room.
class SetCanUsersSelfRemoveFromRoomRequest : public Request {
 public:
  SetCanUsersSelfRemoveFromRoomRequest();
  SetCanUsersSelfRemoveFromRoomRequest(qint32 requestId, qint64 roomId,
                                       bool canUsersSelfRemoveFromRoom);

  static SetCanUsersSelfRemoveFromRoomRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 roomId() const { return m_roomId; }
  bool canUsersSelfRemoveFromRoom() const { return m_canUsersSelfRemoveFromRoom; }

  // The defaulted comparison takes in the Request part as well as both fields; a field added later
  // is included by itself.
  bool operator==(const SetCanUsersSelfRemoveFromRoomRequest &other) const = default;

 private:
  // These values remain in a default-built request, which is also what fromArgs returns on bad
  // arguments.
  qint64 m_roomId = 0;
  bool m_canUsersSelfRemoveFromRoom = false;
};

}  // namespace client_server_protocol
