#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "SvcVideoFrame.h"
#include "core/NetworkMessage.h"

namespace client_server_protocol {

// [Int64 m_svcVideoFrameEventId, Int64 m_senderUserId, ByteArray m_svcVideoFrame]: a scalable
// frame as forwarded to one session (perhaps with fewer layers than sent), numbered within that
// session so that the client can confirm it.
class SvcVideoFrameEvent : public NetworkMessage {
 public:
  SvcVideoFrameEvent();
  SvcVideoFrameEvent(qint64 svcVideoFrameEventId, qint64 senderUserId,
                     const SvcVideoFrame &svcVideoFrame);

  static SvcVideoFrameEvent fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 svcVideoFrameEventId() const { return m_svcVideoFrameEventId; }
  qint64 senderUserId() const { return m_senderUserId; }
  const SvcVideoFrame &svcVideoFrame() const { return m_svcVideoFrame; }

  bool operator==(const SvcVideoFrameEvent &other) const = default;

 private:
  qint64 m_svcVideoFrameEventId = 0;
  qint64 m_senderUserId = 0;
  SvcVideoFrame m_svcVideoFrame;
};

}  // namespace client_server_protocol
