#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "MorvekVideoFrame.h"
#include "core/NetworkMessage.h"

namespace client_server_protocol {

// [Int64 m_senderUserId, ByteArray m_videoFrame]: a plain encoded video frame of the sender,
// passed on as received.
class VideoFrameEvent : public NetworkMessage {
 public:
  VideoFrameEvent();
  // The frame is kept as given: an event made from a request shares its encoded bytes.
  VideoFrameEvent(qint64 senderUserId, const MorvekVideoFrame &videoFrame);

  static VideoFrameEvent fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 senderUserId() const { return m_senderUserId; }
  const MorvekVideoFrame &videoFrame() const { return m_videoFrame; }

  bool operator==(const VideoFrameEvent &other) const = default;

 private:
  qint64 m_senderUserId = 0;
  MorvekVideoFrame m_videoFrame;
};

}  // namespace client_server_protocol
