/*
 * Pairs a block of frame bytes with its room and publisher for transport as an argument list. The
 * bytes are neither decoded nor checked in either direction, so an empty block that reads without
 * error still makes a non-null event. A failed read is logged and gives the null event.
 */
#include "screen_sharing_and_remote_control/ScreenVideoFrameEvent.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

ScreenVideoFrameEvent::ScreenVideoFrameEvent()
    : NetworkMessage(NetworkMessageType::ScreenVideoFrameEvent, true) {}

ScreenVideoFrameEvent::ScreenVideoFrameEvent(qint64 roomId, qint64 screenPublisherUserId,
                                             const QByteArray &screenVideoFrameData)
    : NetworkMessage(NetworkMessageType::ScreenVideoFrameEvent, false),
      m_roomId(roomId),
      m_screenPublisherUserId(screenPublisherUserId),
      m_screenVideoFrameData(screenVideoFrameData) {}

ScreenVideoFrameEvent ScreenVideoFrameEvent::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint64 roomId = reader.read<qint64>();
  const qint64 screenPublisherUserId = reader.read<qint64>();
  const QByteArray frameData = reader.read<QByteArray>();
  // The locals are dropped on failure, so a bad third argument also discards the two ids already
  // read.
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::ScreenVideoFrameEvent, args);
    return ScreenVideoFrameEvent();
  }
  return ScreenVideoFrameEvent(roomId, screenPublisherUserId, frameData);
}

ArgList ScreenVideoFrameEvent::toArgs() const {
  ArgList args;
  args.addInt64(m_roomId);
  args.addInt64(m_screenPublisherUserId);
  args.addByteArray(m_screenVideoFrameData);
  return args;
}

QString ScreenVideoFrameEvent::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("m_roomId"), QString::number(m_roomId));
  builder.add(QStringLiteral("m_screenPublisherUserId"), QString::number(m_screenPublisherUserId));
  // A frame of 2048 bytes adds just the number 2048, so the text stays short however large the
  // frame is.
  builder.add(QStringLiteral("m_screenVideoFrameData.length()"),
              QString::number(m_screenVideoFrameData.length()));
  return builder.toString();
}

}  // namespace client_server_protocol
