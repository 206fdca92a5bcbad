/*
 * Asks for attachment records by a set of ids, which travels as one packed byte array beside the
 * request id. A list with a wrong item or too many ids is logged and read as the null request.
 */
#include "attachment/AttachmentsRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"
#include "core/RequestIdListCap.h"
#include "impl/EntitySyncForms.h"

namespace client_server_protocol {

AttachmentsRequest::AttachmentsRequest() : Request(NetworkMessageType::AttachmentsRequest) {}

AttachmentsRequest::AttachmentsRequest(qint32 requestId, const FlatSet<qint64> &attachmentIds)
    : Request(NetworkMessageType::AttachmentsRequest, requestId), m_attachmentIds(attachmentIds) {}

AttachmentsRequest AttachmentsRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const QByteArray idBytes = reader.read<QByteArray>();
  // The cap is tested on the raw bytes, before the set is built, so an oversized list costs no
  // decoding. Three ids take 24 bytes; 20 bytes would decode to two ids.
  if (reader.hasError() || isByteFormOverIdListCap(idBytes)) {
    logWrongArgs(NetworkMessageType::AttachmentsRequest, args);
    return AttachmentsRequest();
  }
  return AttachmentsRequest(requestId,
      client_server_protocol_impl::entityIdListFromByteArray(idBytes));
}

ArgList AttachmentsRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addByteArray(client_server_protocol_impl::entityIdListToByteArray(m_attachmentIds));
  return args;
}

QString AttachmentsRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  // Prints the count rather than the ids, which keeps the text short for large sets.
  builder.add(QStringLiteral("m_attachmentIds.size()"), QString::number(m_attachmentIds.size()));
  return builder.toString();
}

}  // namespace client_server_protocol
