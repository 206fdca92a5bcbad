/*
 * Implements both halves of ending a session: the request, which names the session by a hash, and
 * the response, which carries only a request id and an error. The request reads and writes its
 * items itself, in the same order in fromArgs and toArgs. The response has no items of its own and
 * leaves both directions to helpers shared by responses of that shape. Either message can be built
 * from values or by default, the latter standing for a request whose list did not read.
 */
#include "user_session/DeleteUserSessionRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"
#include "impl/ActionResponseItems.h"
#include "user_session/DeleteUserSessionResponse.h"

namespace client_server_protocol {

DeleteUserSessionRequest::DeleteUserSessionRequest()
    : Request(NetworkMessageType::DeleteUserSessionRequest) {}

DeleteUserSessionRequest::DeleteUserSessionRequest(qint32 requestId,
                                                   const QByteArray &userSessionIdHash)
    : Request(NetworkMessageType::DeleteUserSessionRequest, requestId),
      m_userSessionIdHash(userSessionIdHash) {}

DeleteUserSessionRequest DeleteUserSessionRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const QByteArray userSessionIdHash = reader.read<QByteArray>();
  // The check comes before the hash is used, so a list that does not read cannot give a request
  // that names a session.
  if (reader.hasError()) {
    logReaderError(reader);
    return DeleteUserSessionRequest();
  }
  return DeleteUserSessionRequest(requestId, userSessionIdHash);
}

ArgList DeleteUserSessionRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  // The hash goes out as raw bytes, with no text encoding, and fromArgs must read it as a
  // QByteArray.
  args.addByteArray(m_userSessionIdHash);
  return args;
}

QString DeleteUserSessionRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  builder.addByteArray(QStringLiteral("userSessionIdHash"), m_userSessionIdHash);
  return builder.toString();
}

DeleteUserSessionResponse::DeleteUserSessionResponse()
    : Response(NetworkMessageType::DeleteUserSessionResponse) {}

DeleteUserSessionResponse::DeleteUserSessionResponse(qint32 requestId, const ResponseError &error)
    : Response(NetworkMessageType::DeleteUserSessionResponse, requestId, error) {}

// The template argument sets the type of message the helper returns; a class copied from this one
// has to name itself here.
DeleteUserSessionResponse DeleteUserSessionResponse::fromArgs(const ArgList &args) {
  return client_server_protocol_impl::readActionResponse<DeleteUserSessionResponse>(args);
}

ArgList DeleteUserSessionResponse::toArgs() const {
  return client_server_protocol_impl::actionResponseArgs(*this);
}

// There are no fields to add, so the text is made from the class name and the base's own text
// alone.
QString DeleteUserSessionResponse::toString() const {
  return ToStringBuilder(messageClassName(), Response::toString()).toString();
}

}  // namespace client_server_protocol
