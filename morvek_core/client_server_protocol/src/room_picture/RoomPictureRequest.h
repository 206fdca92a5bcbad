#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int64 m_roomId, Int64 m_roomPictureLastModifiedUtcMillis]: asks for a
// room's picture unless the copy the client holds, last modified at the given time, is current.
class RoomPictureRequest : public Request {
 public:
  // The null request: room id -1.
  RoomPictureRequest();
  RoomPictureRequest(qint32 requestId, qint64 roomId, qint64 roomPictureLastModifiedUtcMillis);

  static RoomPictureRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 roomId() const { return m_roomId; }
  qint64 roomPictureLastModifiedUtcMillis() const { return m_roomPictureLastModifiedUtcMillis; }

  bool operator==(const RoomPictureRequest &other) const = default;

 private:
  qint64 m_roomId = -1;
  qint64 m_roomPictureLastModifiedUtcMillis = 0;
};

}  // namespace client_server_protocol
