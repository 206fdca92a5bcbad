/*
 * Answers CreateTextMessageRequest with either an error or the id of the new message. Both
 * outcomes use the same three items, so the error is written on success and the id on refusal. The
 * reader therefore never has to guess the shape of the list.
 */
#include "text_message/create/CreateTextMessageResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

CreateTextMessageResponse::CreateTextMessageResponse()
    : Response(NetworkMessageType::CreateTextMessageResponse) {}

CreateTextMessageResponse::CreateTextMessageResponse(qint32 requestId, const ResponseError &error)
    : Response(NetworkMessageType::CreateTextMessageResponse, requestId, error) {}

CreateTextMessageResponse::CreateTextMessageResponse(qint32 requestId, qint64 createdTextMessageId)
    : Response(NetworkMessageType::CreateTextMessageResponse, requestId, ResponseError()),
      m_createdTextMessageId(createdTextMessageId) {}

CreateTextMessageResponse CreateTextMessageResponse::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const QByteArray errorBytes = reader.read<QByteArray>();
  const qint64 createdTextMessageId = reader.read<qint64>();
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::CreateTextMessageResponse, args);
    return CreateTextMessageResponse();
  }
  // The public constructors take an error or an id, not both, so the response starts from the
  // error form, with id -1, and the id is set afterwards. A list of 7, error bytes and 42 gives
  // request 7, the decoded error and id 42; a refusal sent with -1 keeps -1.
  CreateTextMessageResponse response(requestId, ResponseError::fromByteArray(errorBytes));
  response.m_createdTextMessageId = createdTextMessageId;
  return response;
}

ArgList CreateTextMessageResponse::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addByteArray(error().toByteArray());
  args.addInt64(m_createdTextMessageId);
  return args;
}

QString CreateTextMessageResponse::toString() const {
  ToStringBuilder builder(messageClassName(), Response::toString());
  builder.add(QStringLiteral("m_createdTextMessageId"), QString::number(m_createdTextMessageId));
  return builder.toString();
}

}  // namespace client_server_protocol
