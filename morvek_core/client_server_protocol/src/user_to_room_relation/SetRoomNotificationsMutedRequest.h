#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"
#include "core/Response.h"
#include "core/ResponseError.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int64 m_roomId, Bool m_isRoomNotificationsMuted]: marks the requesting user's
// membership of a room muted or not. The flag is read only from a list of exactly three items, so a
// list of two, or of four and more, reads with the flag false.
class SetRoomNotificationsMutedRequest : public Request {
 public:
  SetRoomNotificationsMutedRequest();
  SetRoomNotificationsMutedRequest(qint32 requestId, qint64 roomId, bool isRoomNotificationsMuted);

  static SetRoomNotificationsMutedRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 roomId() const { return m_roomId; }
  bool isRoomNotificationsMuted() const { return m_isRoomNotificationsMuted; }

  bool operator==(const SetRoomNotificationsMutedRequest &other) const = default;

 private:
  qint64 m_roomId = 0;
  bool m_isRoomNotificationsMuted = false;
};

// [Int32 m_requestId, ByteArray m_error]: answers SetRoomNotificationsMutedRequest.
class SetRoomNotificationsMutedResponse : public Response {
 public:
  SetRoomNotificationsMutedResponse();
  SetRoomNotificationsMutedResponse(qint32 requestId, const ResponseError &error);

  static SetRoomNotificationsMutedResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  bool operator==(const SetRoomNotificationsMutedResponse &other) const = default;
};

}  // namespace client_server_protocol
