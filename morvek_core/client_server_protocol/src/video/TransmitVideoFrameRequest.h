#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "MorvekVideoFrame.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId, ByteArray m_videoFrame]: one plain encoded video frame of the sender;
// empty bytes stand for the null frame.
class TransmitVideoFrameRequest : public Request {
 public:
  TransmitVideoFrameRequest();
  TransmitVideoFrameRequest(qint32 requestId, const MorvekVideoFrame &videoFrame);

  static TransmitVideoFrameRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  const MorvekVideoFrame &videoFrame() const { return m_videoFrame; }

  bool operator==(const TransmitVideoFrameRequest &other) const = default;

 private:
  MorvekVideoFrame m_videoFrame;
};

}  // namespace client_server_protocol
