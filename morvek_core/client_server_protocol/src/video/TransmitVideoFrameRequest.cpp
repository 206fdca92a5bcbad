/*
 * Converts a sender's plain video frame, together with its request id, to and from a two-item
 * argument list. MorvekVideoFrameSerializer packs the frame into the second item, and
 * VideoFrameEvent uses the same serializer for the frame it passes on. Unreadable items or frame
 * bytes are logged and give the null request.
 */
#include "video/TransmitVideoFrameRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"
#include "impl/MediaFrameSerializers.h"

namespace client_server_protocol {

using client_server_protocol_impl::MorvekVideoFrameSerializer;

TransmitVideoFrameRequest::TransmitVideoFrameRequest()
    : Request(NetworkMessageType::TransmitVideoFrameRequest) {}

TransmitVideoFrameRequest::TransmitVideoFrameRequest(qint32 requestId,
                                                     const MorvekVideoFrame &videoFrame)
    : Request(NetworkMessageType::TransmitVideoFrameRequest, requestId), m_videoFrame(videoFrame) {}

TransmitVideoFrameRequest TransmitVideoFrameRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const QByteArray frameBytes = reader.read<QByteArray>();
  MorvekVideoFrame frame;
  // The frame is parsed only if both items were read. Either failure drops the request id too, so
  // the result is a complete request or the null one.
  if (reader.hasError() || !MorvekVideoFrameSerializer::fromByteArray(frameBytes, &frame)) {
    logWrongArgs(NetworkMessageType::TransmitVideoFrameRequest, args);
    return TransmitVideoFrameRequest();
  }
  return TransmitVideoFrameRequest(requestId, frame);
}

ArgList TransmitVideoFrameRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  // This must stay the same serializer that fromArgs uses, since the item is plain bytes with no
  // mark of its form.
  args.addByteArray(MorvekVideoFrameSerializer::toByteArray(m_videoFrame));
  return args;
}

QString TransmitVideoFrameRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  builder.add(QStringLiteral("m_videoFrame.toString()"), m_videoFrame.toString());
  return builder.toString();
}

}  // namespace client_server_protocol
