#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "MorvekAudioFrame.h"
#include "core/NetworkMessage.h"

namespace client_server_protocol {

// [Int64 m_senderUserId, Int32 m_ssrc, ByteArray m_audioFrame]: an Opus frame passed on with
// the sender and the stream number the relay gave it for the command's room. Travels over UDP
// only.
class OpusFrameEvent : public NetworkMessage {
 public:
  OpusFrameEvent();
  // The frame is kept as given: an event made from a command shares its encoded bytes.
  OpusFrameEvent(qint64 senderUserId, qint32 ssrc, const MorvekAudioFrame &audioFrame);

  static OpusFrameEvent fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 senderUserId() const { return m_senderUserId; }
  qint32 ssrc() const { return m_ssrc; }
  const MorvekAudioFrame &audioFrame() const { return m_audioFrame; }

  bool operator==(const OpusFrameEvent &other) const = default;

 private:
  qint64 m_senderUserId = 0;
  qint32 m_ssrc = 0;
  MorvekAudioFrame m_audioFrame;
};

}  // namespace client_server_protocol
