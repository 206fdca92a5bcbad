#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "MorvekAudioFrame.h"
#include "core/NetworkMessage.h"

namespace client_server_protocol {

// [Int64 m_roomId, ByteArray m_audioFrame]: one Opus frame for a room, or with room id -1 for
// every room the sender streams audio to; empty bytes stand for the null frame. Travels over UDP
// only.
class TransmitOpusFrameCommand : public NetworkMessage {
 public:
  // The null command: room id -1, null frame.
  TransmitOpusFrameCommand();
  TransmitOpusFrameCommand(qint64 roomId, const MorvekAudioFrame &audioFrame);

  static TransmitOpusFrameCommand fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 roomId() const { return m_roomId; }
  const MorvekAudioFrame &audioFrame() const { return m_audioFrame; }

  bool operator==(const TransmitOpusFrameCommand &other) const = default;

 private:
  qint64 m_roomId = -1;
  MorvekAudioFrame m_audioFrame;
};

}  // namespace client_server_protocol
