/*
 * Asks for one text message to be deleted and carries the answer. The request packs its two ids
 * itself, whereas the response takes its constructors from RequestIdAndErrorResponse and defines
 * just its reading entry point and its text form here.
 */
#include "text_message/delete/DeleteTextMessageRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

DeleteTextMessageRequest::DeleteTextMessageRequest()
    : Request(NetworkMessageType::DeleteTextMessageRequest) {}

DeleteTextMessageRequest::DeleteTextMessageRequest(qint32 requestId, qint64 textMessageId)
    : Request(NetworkMessageType::DeleteTextMessageRequest, requestId),
      m_textMessageId(textMessageId) {}

DeleteTextMessageRequest DeleteTextMessageRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  // The widths differ, Int32 for the request id and Int64 for the message id, and must match
  // toArgs(): the list [4, 900] asks in request 4 to delete message 900.
  const qint64 textMessageId = reader.read<qint64>();
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::DeleteTextMessageRequest, args);
    return DeleteTextMessageRequest();
  }
  return DeleteTextMessageRequest(requestId, textMessageId);
}

ArgList DeleteTextMessageRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt64(m_textMessageId);
  return args;
}

QString DeleteTextMessageRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("m_textMessageId"), QString::number(m_textMessageId));
  return builder.toString();
}

DeleteTextMessageResponse DeleteTextMessageResponse::fromArgs(const ArgList &args) {
  // Rebuilds the response from its id and error, the only items it has.
  return readArgs(args);
}

QString DeleteTextMessageResponse::toString() const {
  return ToStringBuilder(messageClassName(), Response::toString()).toString();
}

}  // namespace client_server_protocol
