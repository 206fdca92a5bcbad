/*
 * Carries the text message pages of one room and converts them to and from an argument list. The
 * pages are packed into one byte block, so the list has three items however many pages there are.
 * fromArgs gives either a fully read response or the null one.
 */
#include "text_message/sync/TextMessagePagesResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"
#include "impl/NetworkMessageUtil.h"

namespace client_server_protocol {

using client_server_protocol_impl::NetworkMessageUtil;

TextMessagePagesResponse::TextMessagePagesResponse() : Response(NetworkMessageType::TextMessagePagesResponse) {}

TextMessagePagesResponse::TextMessagePagesResponse(qint32 requestId, qint64 roomId,
                                           const EntityPageList &textMessagePages)
    : Response(NetworkMessageType::TextMessagePagesResponse, requestId, ResponseError()),
      m_roomId(roomId),
      m_textMessagePages(textMessagePages) {}

TextMessagePagesResponse TextMessagePagesResponse::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const qint64 roomId = reader.read<qint64>();
  const QByteArray pageBytes = reader.read<QByteArray>();
  // Filled through the pointer below. If decoding fails, whatever it holds by then is dropped with
  // the return of the null response.
  EntityPageList textMessagePages;
  // The left side guards the right: the page bytes are not decoded after a missing or mistyped
  // item.
  if (reader.hasError() || !NetworkMessageUtil::fromByteArray(pageBytes, &textMessagePages)) {
    logWrongArgs(NetworkMessageType::TextMessagePagesResponse, args);
    return TextMessagePagesResponse();
  }
  return TextMessagePagesResponse(requestId, roomId, textMessagePages);
}

ArgList TextMessagePagesResponse::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt64(m_roomId);
  args.addByteArray(NetworkMessageUtil::toByteArray(m_textMessagePages));
  return args;
}

QString TextMessagePagesResponse::toString() const {
  // The qualified call runs the base version, whose text comes before the fields added here.
  // Unqualified, it would call this method again without end.
  ToStringBuilder builder(messageClassName(), Response::toString());
  builder.add(QStringLiteral("m_roomId"), QString::number(m_roomId));
  builder.add(QStringLiteral("m_textMessagePages.toString()"), m_textMessagePages.toString());
  return builder.toString();
}

}  // namespace client_server_protocol
