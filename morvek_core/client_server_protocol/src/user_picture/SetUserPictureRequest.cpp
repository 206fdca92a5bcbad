/*
 * Moves a user's picture and the outcome of setting it between objects and ArgLists. The request
 * has four items, of which the last is a placeholder for the properties: it is written empty and
 * its content is dropped on reading. The reply relies on the shared action response helpers. Image
 * bytes pass through unexamined here.
 */
#include "user_picture/SetUserPictureRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"
#include "impl/ActionResponseItems.h"


namespace client_server_protocol {

SetUserPictureRequest::SetUserPictureRequest()
    : Request(NetworkMessageType::SetUserPictureRequest) {}

SetUserPictureRequest::SetUserPictureRequest(qint32 requestId, qint64 userId,
                                             const QByteArray &userPictureData,
                                             const UserPictureProperties &userPictureProperties)
    : Request(NetworkMessageType::SetUserPictureRequest, requestId),
      m_userId(userId),
      m_userPictureData(userPictureData),
      m_userPictureProperties(userPictureProperties) {}

SetUserPictureRequest SetUserPictureRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const qint64 userId = reader.read<qint64>();
  // Empty data is a valid value that asks for removal, so it must not be treated as a failed read.
  const QByteArray pictureData = reader.read<QByteArray>();
  // The result is dropped on purpose, but the read has to stay: a missing item or one of another
  // type still sets the reader's error and rejects the request.
  reader.read<QByteArray>();
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::SetUserPictureRequest, args);
    return SetUserPictureRequest();
  }
  // Default properties are put in whatever bytes arrived, so a request read from args holds no
  // properties sent by the peer.
  return SetUserPictureRequest(requestId, userId, pictureData, UserPictureProperties());
}

ArgList SetUserPictureRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt64(m_userId);
  args.addByteArray(m_userPictureData);
  // Keeps the fourth position filled. Without it the list would end after the picture data and the
  // last read in fromArgs would fail.
  args.addByteArray(QByteArray());
  return args;
}

QString SetUserPictureRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("m_userId"), QString::number(m_userId));
  // The size stands in for the bytes, which keeps whole images out of the text.
  builder.add(QStringLiteral("m_userPictureData.size()"),
              QString::number(m_userPictureData.size()));
  builder.add(QStringLiteral("m_userPictureProperties.toString()"),
              m_userPictureProperties.toString());
  return builder.toString();
}

SetUserPictureResponse::SetUserPictureResponse()
    : Response(NetworkMessageType::SetUserPictureResponse) {}

SetUserPictureResponse::SetUserPictureResponse(qint32 requestId, const ResponseError &error)
    : Response(NetworkMessageType::SetUserPictureResponse, requestId, error) {}

SetUserPictureResponse SetUserPictureResponse::fromArgs(const ArgList &args) {
  return client_server_protocol_impl::readActionResponse<SetUserPictureResponse>(args);
}

ArgList SetUserPictureResponse::toArgs() const {
  return client_server_protocol_impl::actionResponseArgs(*this);
}

QString SetUserPictureResponse::toString() const {
  return client_server_protocol_impl::outcomeOnlyText(messageClassName(), *this);
}

}  // namespace client_server_protocol
