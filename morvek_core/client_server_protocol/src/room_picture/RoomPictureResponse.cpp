/*
 * Carries the answer to a picture request: a status, the room id and the serialized picture.
 * Broken arguments or an undecodable picture give the null response, whereas an unknown status
 * number is logged and replaced while the rest of the message is kept. Status numbers cross the
 * wire as Int8 and are checked by castToStatus on the way in.
 */
#include "room_picture/RoomPictureResponse.h"

#include <QDebug>

#include "LogFloodLimit.h"
#include "LoggerAt.h"
#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"
#include "impl/PictureSerializers.h"

namespace client_server_protocol {

using client_server_protocol_impl::RoomPictureSerializer;

RoomPictureResponse::RoomPictureResponse() : Response(NetworkMessageType::RoomPictureResponse) {}

// The base takes an error, but this message has no item for one, so a default ResponseError fills
// the place.
RoomPictureResponse::RoomPictureResponse(qint32 requestId, Status status, qint64 roomId,
                                         const RoomPicture &roomPicture)
    : Response(NetworkMessageType::RoomPictureResponse, requestId, ResponseError()),
      m_status(status),
      m_roomId(roomId),
      m_roomPicture(roomPicture) {}

RoomPictureResponse RoomPictureResponse::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const qint8 statusValue = reader.read<qint8>();
  const qint64 roomId = reader.read<qint64>();
  const QByteArray pictureBytes = reader.read<QByteArray>();
  RoomPicture picture;
  // Both checks come before the status is looked at, so a message that fails here does not also
  // log a bad status.
  if (reader.hasError() || !RoomPictureSerializer::fromByteArray(pictureBytes, &picture)) {
    logWrongArgs(NetworkMessageType::RoomPictureResponse, args);
    return RoomPictureResponse();
  }
  // With status number 5, for example, castToStatus gives StatusNotModified, and the request id,
  // room id and picture still come from the message.
  return RoomPictureResponse(requestId, castToStatus(statusValue), roomId, picture);
}

ArgList RoomPictureResponse::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt8(qint8(m_status));
  args.addInt64(m_roomId);
  args.addByteArray(RoomPictureSerializer::toByteArray(m_roomPicture));
  return args;
}

QString RoomPictureResponse::toString() const {
  ToStringBuilder builder(messageClassName(), Response::toString());
  builder.add(QStringLiteral("m_status"), displayName(m_status));
  builder.add(QStringLiteral("m_roomId"), QString::number(m_roomId));
  builder.add(QStringLiteral("m_roomPicture"), m_roomPicture.toString());
  return builder.toString();
}

// The location defaults to the caller's, so the log line points at the code that passed the bad
// status and not at this function.
QString RoomPictureResponse::displayName(Status status, std::source_location where) {
  switch (status) {
    case Status::StatusNotFound:
      return QStringLiteral("StatusNotFound");
    case Status::StatusNotModified:
      return QStringLiteral("StatusNotModified");
    case Status::CreatedOrUpdated:
      return QStringLiteral("CreatedOrUpdated");
  }
  // Reached for numbers without an enumerator, which a Status can still hold because its
  // underlying type is qint8.
  logUnexpectedEnumNumber("Unexpected status:", int(status), where);
  return QString::number(int(status));
}

RoomPictureResponse::Status RoomPictureResponse::castToStatus(qint8 statusValue,
                                                              std::source_location where) {
  switch (statusValue) {
    // The labels come from the enumerators themselves. A new status must be added here too, or a
    // received one is turned into StatusNotModified.
    case qint8(Status::StatusNotFound):
    case qint8(Status::StatusNotModified):
    case qint8(Status::CreatedOrUpdated):
      return Status(statusValue);
  }
  // Static, so the limit is shared between calls: a peer that keeps sending bad numbers cannot
  // fill the log. When admission is refused only the log line is skipped.
  static LogFloodLimit s_limit;
  if (const LogFloodLimit::Admission admission = s_limit.admit()) {
    loggerAt(where).critical() << "Unexpected statusValue:" << int(statusValue) << admission;
  }
  // The same value m_status starts with in a null response.
  return Status::StatusNotModified;
}

}  // namespace client_server_protocol
