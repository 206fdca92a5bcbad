#pragma once

#include <QString>
#include <QtGlobal>
#include <source_location>

#include "ArgList.h"
#include "RoomPicture.h"
#include "core/Response.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int8 m_status, Int64 m_roomId, ByteArray m_roomPicture]: a room's
// picture when the client's copy is out of date. No error item.
class RoomPictureResponse : public Response {
 public:
  enum class Status : qint8 {
    // The room has no picture; the picture is null.
    StatusNotFound = 0,
    // The client's copy is current; the picture is null.
    StatusNotModified = 1,
    CreatedOrUpdated = 2,
  };

  // The null response: StatusNotModified, room id -1.
  RoomPictureResponse();
  RoomPictureResponse(qint32 requestId, Status status, qint64 roomId,
                      const RoomPicture &roomPicture);

  // A status number outside the table reads as StatusNotModified and the message stays valid.
  static RoomPictureResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  Status status() const { return m_status; }
  qint64 roomId() const { return m_roomId; }
  const RoomPicture &roomPicture() const { return m_roomPicture; }

  // The status's name; another number gives its decimal text after a Critical line.
  static QString displayName(Status status,
                             std::source_location where = std::source_location::current());
  // Another number gives StatusNotModified after a Critical line.
  static Status castToStatus(qint8 statusValue,
                             std::source_location where = std::source_location::current());

  bool operator==(const RoomPictureResponse &other) const = default;

 private:
  Status m_status = Status::StatusNotModified;
  qint64 m_roomId = -1;
  RoomPicture m_roomPicture;
};

}  // namespace client_server_protocol
