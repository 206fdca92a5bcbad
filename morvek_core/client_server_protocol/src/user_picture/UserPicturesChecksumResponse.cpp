/*
 * Moves two picture checksums between an argument list and a response object. Reading and writing
 * keep one item order: request id, mutual-rooms checksum, checksum over all users. A body that
 * fails to read gives the default-built response, while toString adds both checksums to the base
 * class's text.
 */
#include "user_picture/UserPicturesChecksumResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

UserPicturesChecksumResponse::UserPicturesChecksumResponse()
    : Response(NetworkMessageType::UserPicturesChecksumResponse) {}

// The default ResponseError only fills the base class's parameter, since the body has no item to
// carry an error.
UserPicturesChecksumResponse::UserPicturesChecksumResponse(
    qint32 requestId, const QByteArray &byMutualRoomsUserPicturesChecksum,
    const QByteArray &allUserPicturesChecksum)
    : Response(NetworkMessageType::UserPicturesChecksumResponse, requestId, ResponseError()),
      m_byMutualRoomsUserPicturesChecksum(byMutualRoomsUserPicturesChecksum),
      m_allUserPicturesChecksum(allUserPicturesChecksum) {}

UserPicturesChecksumResponse UserPicturesChecksumResponse::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const QByteArray byMutualRooms = reader.read<QByteArray>();
  // Has to stay the last read, because only a trailing item can be left out. A body of [7, digest]
  // gives request id 7, that digest and an empty second checksum.
  const QByteArray all = reader.readOptional<QByteArray>(OptionalItemTest::AtLeast, QByteArray());
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::UserPicturesChecksumResponse, args);
    return UserPicturesChecksumResponse();
  }
  return UserPicturesChecksumResponse(requestId, byMutualRooms, all);
}

ArgList UserPicturesChecksumResponse::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addByteArray(m_byMutualRoomsUserPicturesChecksum);
  // Written even when empty, so a list built here has three items although fromArgs also takes
  // two.
  args.addByteArray(m_allUserPicturesChecksum);
  return args;
}

QString UserPicturesChecksumResponse::toString() const {
  ToStringBuilder builder(messageClassName(), Response::toString());
  builder.addByteArray(QStringLiteral("m_byMutualRoomsUserPicturesChecksum"),
                       m_byMutualRoomsUserPicturesChecksum);
  builder.addByteArray(QStringLiteral("m_allUserPicturesChecksum"), m_allUserPicturesChecksum);
  return builder.toString();
}

}  // namespace client_server_protocol
