/*
 * Turns the request for a room's attachment page list into an argument list and back. The two
 * directions share one item order: request id, room id, page size. A list that can't be read is
 * logged and becomes the null request, so a caller of fromArgs has to test isNull() before using
 * the ids.
 */
#include "attachment/AttachmentPagesRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

namespace {
// Stands in for an absent page size while reading. It isn't the member default: a null request
// holds 0.
constexpr qint32 kDefaultAttachmentsPerPage = 10;
}  // namespace

AttachmentPagesRequest::AttachmentPagesRequest() : Request(NetworkMessageType::AttachmentPagesRequest) {}

AttachmentPagesRequest::AttachmentPagesRequest(qint32 requestId, qint64 roomId, qint32 attachmentsPerPage)
    : Request(NetworkMessageType::AttachmentPagesRequest, requestId),
      m_roomId(roomId),
      m_attachmentsPerPage(attachmentsPerPage) {}

AttachmentPagesRequest AttachmentPagesRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const qint64 roomId = reader.read<qint64>();
  // The count test decides whether the third item is used: [7, 42] gives 10, and [7, 42, 25] gives
  // 25.
  const qint32 attachmentsPerPage =
      reader.readOptional<qint32>(OptionalItemTest::Exactly, kDefaultAttachmentsPerPage);
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::AttachmentPagesRequest, args);
    return AttachmentPagesRequest();
  }
  return AttachmentPagesRequest(requestId, roomId, attachmentsPerPage);
}

ArgList AttachmentPagesRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt64(m_roomId);
  args.addInt32(m_attachmentsPerPage);
  return args;
}

QString AttachmentPagesRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  builder.add(QStringLiteral("m_roomId"), QString::number(m_roomId));
  builder.add(QStringLiteral("m_attachmentsPerPage"), QString::number(m_attachmentsPerPage));
  return builder.toString();
}

}  // namespace client_server_protocol
