/*
 * Declares an immutable-by-interface request: its fields are set by a constructor or fromArgs and
 * afterwards only read through getters.
 */
#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int64 m_roomId, Bool m_canUsersSelfAddToRoom]: whether users may add
// themselves to the room.
class SetCanUsersSelfAddToRoomRequest : public Request {
 public:
  SetCanUsersSelfAddToRoomRequest();
  SetCanUsersSelfAddToRoomRequest(qint32 requestId, qint64 roomId, bool canUsersSelfAddToRoom);

  static SetCanUsersSelfAddToRoomRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 roomId() const { return m_roomId; }
  bool canUsersSelfAddToRoom() const { return m_canUsersSelfAddToRoom; }

  // Compares the Request part first and then both fields, so Request must itself stay comparable.
  bool operator==(const SetCanUsersSelfAddToRoomRequest &other) const = default;

 private:
  // The default constructor sets neither field, so these initializers decide what a failed
  // fromArgs returns.
  qint64 m_roomId = 0;
  bool m_canUsersSelfAddToRoom = false;
};

}  // namespace client_server_protocol
