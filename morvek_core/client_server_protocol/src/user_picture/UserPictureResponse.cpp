/*
 * Encodes the answer to a picture query: a status code, the user id and the serialized picture.
 * Broken items or picture bytes turn the whole response into the default one, whereas an unknown
 * status code is replaced and the rest is kept. The table of status names serves both for printing
 * and for deciding which codes are known.
 */
#include "user_picture/UserPictureResponse.h"

#include <QDebug>

#include "LogFloodLimit.h"
#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"
#include "impl/PictureSerializers.h"

namespace client_server_protocol {

namespace {

// Returns null for a value outside the enumeration, which castToStatus uses as its validity test.
// A new status needs a case here, or it would be read as StatusNotModified.
const char *nameOf(UserPictureResponse::Status status) {
  switch (status) {
    case UserPictureResponse::StatusNotFound:
      return "StatusNotFound";
    case UserPictureResponse::StatusNotModified:
      return "StatusNotModified";
    case UserPictureResponse::CreatedOrUpdated:
      return "CreatedOrUpdated";
  }
  return nullptr;
}

}  // namespace

UserPictureResponse::UserPictureResponse() : Response(NetworkMessageType::UserPictureResponse) {}

UserPictureResponse::UserPictureResponse(qint32 requestId, Status status, qint64 userId,
                                         const UserPicture &userPicture)
    : Response(NetworkMessageType::UserPictureResponse, requestId, ResponseError()),
      m_status(status),
      m_userId(userId),
      m_userPicture(userPicture) {}

UserPictureResponse UserPictureResponse::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const qint8 statusValue = reader.read<qint8>();
  const qint64 userId = reader.read<qint64>();
  const QByteArray pictureBytes = reader.read<QByteArray>();
  UserPicture picture;
  // The picture bytes have to parse whatever the status says, since toArgs writes a serialized
  // picture for a not found or not modified answer too.
  if (reader.hasError() ||
      !client_server_protocol_impl::UserPictureSerializer::fromByteArray(pictureBytes, &picture)) {
    logWrongArgs(NetworkMessageType::UserPictureResponse, args);
    return UserPictureResponse();
  }
  return UserPictureResponse(requestId, castToStatus(statusValue), userId, picture);
}

ArgList UserPictureResponse::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  // The enumerator's number is the wire value, so renumbering Status changes the protocol. Codes
  // have to fit in a signed byte.
  args.addInt8(m_status);
  args.addInt64(m_userId);
  args.addByteArray(client_server_protocol_impl::UserPictureSerializer::toByteArray(m_userPicture));
  return args;
}

QString UserPictureResponse::toString() const {
  ToStringBuilder builder(messageClassName(), Response::toString());
  builder.add(QStringLiteral("displayName(m_status)"), displayName(m_status));
  builder.add(QStringLiteral("m_userId"), QString::number(m_userId));
  builder.add(QStringLiteral("m_userPicture.toString()"), m_userPicture.toString());
  return builder.toString();
}

QString UserPictureResponse::displayName(Status status) {
  // The name is null for an unknown value, which then falls through to the log line and is shown
  // as its number.
  if (const char *name = nameOf(status)) {
    return QString::fromLatin1(name);
  }
  qCritical() << "Unexpected status:" << int(status);
  return QString::number(int(status));
}

UserPictureResponse::Status UserPictureResponse::castToStatus(qint8 statusValue) {
  // The cast comes first because nameOf takes a Status; the value is not trusted until a name is
  // found for it.
  const Status status = static_cast<Status>(statusValue);
  if (nameOf(status) != nullptr) {
    return status;
  }
  // Static, so one limit is shared by all calls. The code comes from the message, and a peer
  // repeating a bad one could otherwise fill the log. The fallback below applies whether or not
  // the line is logged.
  static LogFloodLimit s_limit;
  if (const LogFloodLimit::Admission admission = s_limit.admit()) {
    qCritical() << "Unexpected statusValue:" << int(statusValue) << admission;
  }
  return StatusNotModified;
}

}  // namespace client_server_protocol
