/*
 * Converts the answer to a scalable frame request, a request id and a server time, to and from a
 * two-item argument list. Unreadable arguments are logged and give the null response.
 */
#include "video/TransmitSvcVideoFrameResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

TransmitSvcVideoFrameResponse::TransmitSvcVideoFrameResponse()
    : Response(NetworkMessageType::TransmitSvcVideoFrameResponse) {}

// The error is fixed to a default ResponseError because the argument list has no item that could
// carry one.
TransmitSvcVideoFrameResponse::TransmitSvcVideoFrameResponse(qint32 requestId,
                                                             qint64 serverUtcTimestampInMillis)
    : Response(NetworkMessageType::TransmitSvcVideoFrameResponse, requestId, ResponseError()),
      m_serverUtcTimestampInMillis(serverUtcTimestampInMillis) {}

TransmitSvcVideoFrameResponse TransmitSvcVideoFrameResponse::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  // The id is Int32 and the time Int64; widths and order must match toArgs.
  const qint32 requestId = reader.read<qint32>();
  const qint64 timestamp = reader.read<qint64>();
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::TransmitSvcVideoFrameResponse, args);
    return TransmitSvcVideoFrameResponse();
  }
  return TransmitSvcVideoFrameResponse(requestId, timestamp);
}

ArgList TransmitSvcVideoFrameResponse::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt64(m_serverUtcTimestampInMillis);
  return args;
}

QString TransmitSvcVideoFrameResponse::toString() const {
  // The base class supplies its own part of the text, and the time is added after it.
  ToStringBuilder builder(messageClassName(), Response::toString());
  builder.add(QStringLiteral("m_serverUtcTimestampInMillis"),
              QString::number(m_serverUtcTimestampInMillis));
  return builder.toString();
}

}  // namespace client_server_protocol
