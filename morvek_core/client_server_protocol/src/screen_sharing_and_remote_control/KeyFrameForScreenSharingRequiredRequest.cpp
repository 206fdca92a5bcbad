/*
 * Converts a key frame request between its typed form and a positional argument list. fromArgs
 * reads the request id, room id and publisher id in the order toArgs writes them, so the two must
 * be changed together. Arguments that fail to read are logged and give the default-built request
 * instead of a partly filled one.
 */
#include "screen_sharing_and_remote_control/KeyFrameForScreenSharingRequiredRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

KeyFrameForScreenSharingRequiredRequest::KeyFrameForScreenSharingRequiredRequest()
    : Request(NetworkMessageType::KeyFrameForScreenSharingRequiredRequest) {}

KeyFrameForScreenSharingRequiredRequest::KeyFrameForScreenSharingRequiredRequest(
    qint32 requestId, qint64 roomId, qint64 screenPublisherUserId)
    : Request(NetworkMessageType::KeyFrameForScreenSharingRequiredRequest, requestId),
      m_roomId(roomId),
      m_screenPublisherUserId(screenPublisherUserId) {}

KeyFrameForScreenSharingRequiredRequest KeyFrameForScreenSharingRequiredRequest::fromArgs(
    const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  // Room and publisher are both Int64, so swapping these two reads would raise no type error: [5,
  // 7, 42] would come out as room 42 and publisher 7.
  const qint64 roomId = reader.read<qint64>();
  const qint64 screenPublisherUserId = reader.read<qint64>();
  // None of the values read above is used before this check.
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::KeyFrameForScreenSharingRequiredRequest, args);
    return KeyFrameForScreenSharingRequiredRequest();
  }
  return KeyFrameForScreenSharingRequiredRequest(requestId, roomId, screenPublisherUserId);
}

ArgList KeyFrameForScreenSharingRequiredRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt64(m_roomId);
  args.addInt64(m_screenPublisherUserId);
  return args;
}

QString KeyFrameForScreenSharingRequiredRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  builder.add(QStringLiteral("m_roomId"), QString::number(m_roomId));
  builder.add(QStringLiteral("m_screenPublisherUserId"), QString::number(m_screenPublisherUserId));
  return builder.toString();
}

}  // namespace client_server_protocol
