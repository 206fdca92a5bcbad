/*
 * Converts the request for per-room summary checksums to and from its argument list. The page size
 * sets how the pairs are grouped, so checksums are comparable only between sides that use the same
 * size. An unreadable list is logged and answered with the null request.
 */
#include "attachment/AttachmentSummaryChecksumsRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

namespace {
constexpr qint32 kDefaultAttachmentsPerChecksumPage = 10;
}  // namespace

AttachmentSummaryChecksumsRequest::AttachmentSummaryChecksumsRequest()
    : Request(NetworkMessageType::AttachmentSummaryChecksumsRequest) {}

AttachmentSummaryChecksumsRequest::AttachmentSummaryChecksumsRequest(qint32 requestId, qint32 attachmentsPerPage)
    : Request(NetworkMessageType::AttachmentSummaryChecksumsRequest, requestId), m_attachmentsPerPage(attachmentsPerPage) {}

AttachmentSummaryChecksumsRequest AttachmentSummaryChecksumsRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  // With two items the second is the page size, so [7, 25] gives 25, while [7] falls back to 10.
  const qint32 attachmentsPerPage =
      reader.readOptional<qint32>(OptionalItemTest::Exactly, kDefaultAttachmentsPerChecksumPage);
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::AttachmentSummaryChecksumsRequest, args);
    return AttachmentSummaryChecksumsRequest();
  }
  return AttachmentSummaryChecksumsRequest(requestId, attachmentsPerPage);
}

ArgList AttachmentSummaryChecksumsRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  // Written even when it equals the default, which keeps the list at the two items that the
  // Exactly test in fromArgs looks for.
  args.addInt32(m_attachmentsPerPage);
  return args;
}

QString AttachmentSummaryChecksumsRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  builder.add(QStringLiteral("m_attachmentsPerPage"), QString::number(m_attachmentsPerPage));
  return builder.toString();
}

}  // namespace client_server_protocol
