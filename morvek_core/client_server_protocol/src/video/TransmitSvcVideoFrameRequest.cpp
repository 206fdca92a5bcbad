/*
 * Converts a sender's scalable frame, together with its request id, to and from a two-item
 * argument list. SvcVideoFrameSerializer packs the frame into the second item, the same form that
 * SvcVideoFrameEvent uses for it. When an item or the packed frame cannot be read, the arguments
 * are logged and the null request is returned.
 */
#include "video/TransmitSvcVideoFrameRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"
#include "impl/MediaFrameSerializers.h"

namespace client_server_protocol {

using client_server_protocol_impl::SvcVideoFrameSerializer;

TransmitSvcVideoFrameRequest::TransmitSvcVideoFrameRequest()
    : Request(NetworkMessageType::TransmitSvcVideoFrameRequest) {}

TransmitSvcVideoFrameRequest::TransmitSvcVideoFrameRequest(qint32 requestId,
                                                           const SvcVideoFrame &svcVideoFrame)
    : Request(NetworkMessageType::TransmitSvcVideoFrameRequest, requestId),
      m_svcVideoFrame(svcVideoFrame) {}

TransmitSvcVideoFrameRequest TransmitSvcVideoFrameRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const QByteArray frameBytes = reader.read<QByteArray>();
  SvcVideoFrame frame;
  // Empty bytes are handed to the serializer too, as there is no separate case for the null frame
  // here. A failed parse discards the request id as well, so the caller gets no partly filled
  // request.
  if (reader.hasError() || !SvcVideoFrameSerializer::fromByteArray(frameBytes, &frame)) {
    logWrongArgs(NetworkMessageType::TransmitSvcVideoFrameRequest, args);
    return TransmitSvcVideoFrameRequest();
  }
  return TransmitSvcVideoFrameRequest(requestId, frame);
}

ArgList TransmitSvcVideoFrameRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addByteArray(SvcVideoFrameSerializer::toByteArray(m_svcVideoFrame));
  return args;
}

QString TransmitSvcVideoFrameRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  builder.add(QStringLiteral("m_svcVideoFrame.toString()"), m_svcVideoFrame.toString());
  return builder.toString();
}

}  // namespace client_server_protocol
