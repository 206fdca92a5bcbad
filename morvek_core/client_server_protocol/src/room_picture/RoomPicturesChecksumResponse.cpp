/*
 * Returns the digest of the room pictures as raw bytes next to the request id. The bytes are
 * passed through unchanged in both directions, without being interpreted here.
 */
#include "room_picture/RoomPicturesChecksumResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

RoomPicturesChecksumResponse::RoomPicturesChecksumResponse()
    : Response(NetworkMessageType::RoomPicturesChecksumResponse) {}

// A default ResponseError goes to the base because the item list has no place for an error.
RoomPicturesChecksumResponse::RoomPicturesChecksumResponse(qint32 requestId,
                                                           const QByteArray &roomPicturesChecksum)
    : Response(NetworkMessageType::RoomPicturesChecksumResponse, requestId, ResponseError()),
      m_roomPicturesChecksum(roomPicturesChecksum) {}

RoomPicturesChecksumResponse RoomPicturesChecksumResponse::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const QByteArray checksum = reader.read<QByteArray>();
  // Only the reading of the two items is checked; the digest's length and content are left to
  // whoever compares it.
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::RoomPicturesChecksumResponse, args);
    return RoomPicturesChecksumResponse();
  }
  return RoomPicturesChecksumResponse(requestId, checksum);
}

ArgList RoomPicturesChecksumResponse::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addByteArray(m_roomPicturesChecksum);
  return args;
}

QString RoomPicturesChecksumResponse::toString() const {
  ToStringBuilder builder(messageClassName(), Response::toString());
  // The digest is binary, so it goes through addByteArray and not through add, which is given text
  // elsewhere.
  builder.addByteArray(QStringLiteral("m_roomPicturesChecksum"), m_roomPicturesChecksum);
  return builder.toString();
}

}  // namespace client_server_protocol
