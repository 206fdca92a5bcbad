/*
 * Answers an edit with either an error or the id of the updated message, and converts that answer
 * to and from three arguments. The error and the id are both written in each case, so the list has
 * the same length for success and refusal.
 */
#include "text_message/update/UpdateTextMessageResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

UpdateTextMessageResponse::UpdateTextMessageResponse()
    : Response(NetworkMessageType::UpdateTextMessageResponse) {}

UpdateTextMessageResponse::UpdateTextMessageResponse(qint32 requestId, const ResponseError &error)
    : Response(NetworkMessageType::UpdateTextMessageResponse, requestId, error) {}

// Success is expressed by a default ResponseError, so the caller passes just the id.
UpdateTextMessageResponse::UpdateTextMessageResponse(qint32 requestId, qint64 updatedTextMessageId)
    : Response(NetworkMessageType::UpdateTextMessageResponse, requestId, ResponseError()),
      m_updatedTextMessageId(updatedTextMessageId) {}

UpdateTextMessageResponse UpdateTextMessageResponse::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const QByteArray errorBytes = reader.read<QByteArray>();
  const qint64 updatedTextMessageId = reader.read<qint64>();
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::UpdateTextMessageResponse, args);
    return UpdateTextMessageResponse();
  }
  // Built with the error constructor because the other one would replace the error read with an
  // empty one. That constructor leaves the id at -1, so the id read is set afterwards, just as it
  // was sent, even next to an error.
  UpdateTextMessageResponse response(requestId, ResponseError::fromByteArray(errorBytes));
  response.m_updatedTextMessageId = updatedTextMessageId;
  return response;
}

ArgList UpdateTextMessageResponse::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addByteArray(error().toByteArray());
  args.addInt64(m_updatedTextMessageId);
  return args;
}

QString UpdateTextMessageResponse::toString() const {
  ToStringBuilder builder(messageClassName(), Response::toString());
  builder.add(QStringLiteral("m_updatedTextMessageId"), QString::number(m_updatedTextMessageId));
  return builder.toString();
}

}  // namespace client_server_protocol
