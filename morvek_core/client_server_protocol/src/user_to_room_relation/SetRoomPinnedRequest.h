#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"
#include "core/Response.h"
#include "core/ResponseError.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int64 m_roomId, Bool m_isRoomPinned]: marks the requesting user's membership
// of a room pinned or not. The flag is read only from a list of exactly three items, so a
// list of two, or of four and more, reads with the flag false.
class SetRoomPinnedRequest : public Request {
 public:
  SetRoomPinnedRequest();
  SetRoomPinnedRequest(qint32 requestId, qint64 roomId, bool isRoomPinned);

  static SetRoomPinnedRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 roomId() const { return m_roomId; }
  bool isRoomPinned() const { return m_isRoomPinned; }

  bool operator==(const SetRoomPinnedRequest &other) const = default;

 private:
  qint64 m_roomId = 0;
  bool m_isRoomPinned = false;
};

// [Int32 m_requestId, ByteArray m_error]: answers SetRoomPinnedRequest.
class SetRoomPinnedResponse : public Response {
 public:
  SetRoomPinnedResponse();
  SetRoomPinnedResponse(qint32 requestId, const ResponseError &error);

  static SetRoomPinnedResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  bool operator==(const SetRoomPinnedResponse &other) const = default;
};

}  // namespace client_server_protocol
