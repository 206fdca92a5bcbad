#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "SvcVideoFrame.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId, ByteArray m_svcVideoFrame]: one scalable video frame of the sender, in
// the layered frame form; empty bytes stand for the null frame.
class TransmitSvcVideoFrameRequest : public Request {
 public:
  TransmitSvcVideoFrameRequest();
  TransmitSvcVideoFrameRequest(qint32 requestId, const SvcVideoFrame &svcVideoFrame);

  static TransmitSvcVideoFrameRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  const SvcVideoFrame &svcVideoFrame() const { return m_svcVideoFrame; }

  bool operator==(const TransmitSvcVideoFrameRequest &other) const = default;

 private:
  SvcVideoFrame m_svcVideoFrame;
};

}  // namespace client_server_protocol
