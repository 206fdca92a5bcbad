/*
 * Carries the attachment pages of one room between a typed object and an argument list, with the
 * page list packed into a single byte array by NetworkMessageUtil. Reading has two stages, the
 * items first and then the packed pages, and a failure in either one logs the arguments and gives
 * the null response.
 */
#include "attachment/AttachmentPagesResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"
#include "impl/NetworkMessageUtil.h"

namespace client_server_protocol {

using client_server_protocol_impl::NetworkMessageUtil;

AttachmentPagesResponse::AttachmentPagesResponse() : Response(NetworkMessageType::AttachmentPagesResponse) {}

// The empty ResponseError fills the base class's error. toArgs() doesn't write it, since this
// message has no place for one.
AttachmentPagesResponse::AttachmentPagesResponse(qint32 requestId, qint64 roomId,
                                           const EntityPageList &attachmentPages)
    : Response(NetworkMessageType::AttachmentPagesResponse, requestId, ResponseError()),
      m_roomId(roomId),
      m_attachmentPages(attachmentPages) {}

AttachmentPagesResponse AttachmentPagesResponse::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const qint64 roomId = reader.read<qint64>();
  const QByteArray pageBytes = reader.read<QByteArray>();
  EntityPageList attachmentPages;
  // The order matters: after a reader error the || skips decoding, so pageBytes is unpacked only
  // when the items were read properly.
  if (reader.hasError() || !NetworkMessageUtil::fromByteArray(pageBytes, &attachmentPages)) {
    logWrongArgs(NetworkMessageType::AttachmentPagesResponse, args);
    return AttachmentPagesResponse();
  }
  return AttachmentPagesResponse(requestId, roomId, attachmentPages);
}

ArgList AttachmentPagesResponse::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt64(m_roomId);
  args.addByteArray(NetworkMessageUtil::toByteArray(m_attachmentPages));
  return args;
}

QString AttachmentPagesResponse::toString() const {
  ToStringBuilder builder(messageClassName(), Response::toString());
  builder.add(QStringLiteral("m_roomId"), QString::number(m_roomId));
  builder.add(QStringLiteral("m_attachmentPages.toString()"), m_attachmentPages.toString());
  return builder.toString();
}

}  // namespace client_server_protocol
