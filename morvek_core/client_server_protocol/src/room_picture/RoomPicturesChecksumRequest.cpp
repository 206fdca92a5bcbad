/*
 * Asks for the room pictures' digest with nothing but a request id. A user is not named in the
 * arguments, and a missing or unreadable id yields the default request after a log entry.
 */
#include "room_picture/RoomPicturesChecksumRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

RoomPicturesChecksumRequest::RoomPicturesChecksumRequest()
    : Request(NetworkMessageType::RoomPicturesChecksumRequest) {}

RoomPicturesChecksumRequest::RoomPicturesChecksumRequest(qint32 requestId)
    : Request(NetworkMessageType::RoomPicturesChecksumRequest, requestId) {}

RoomPicturesChecksumRequest RoomPicturesChecksumRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  // Must come before requestId is used, since read returns a value even when it fails and only the
  // reader knows of the error.
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::RoomPicturesChecksumRequest, args);
    return RoomPicturesChecksumRequest();
  }
  return RoomPicturesChecksumRequest(requestId);
}

ArgList RoomPicturesChecksumRequest::toArgs() const {
  ArgList args;
  // The single item, matching the single read in fromArgs; an item added here needs a read there.
  args.addInt32(requestId());
  return args;
}

QString RoomPicturesChecksumRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("isNull()"), isNull());
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  return builder.toString();
}

}  // namespace client_server_protocol
