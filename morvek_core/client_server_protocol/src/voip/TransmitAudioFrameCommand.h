#pragma once

#include <QString>

#include "ArgList.h"
#include "OldMorvekAudioFrame.h"
#include "core/NetworkMessage.h"

namespace client_server_protocol {

// [ByteArray m_audioFrame]: one legacy audio frame from the sender, in the 23-byte-header form;
// empty bytes stand for the null frame. Travels over UDP only.
class TransmitAudioFrameCommand : public NetworkMessage {
 public:
  TransmitAudioFrameCommand();
  explicit TransmitAudioFrameCommand(const OldMorvekAudioFrame &audioFrame);

  static TransmitAudioFrameCommand fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  const OldMorvekAudioFrame &audioFrame() const { return m_audioFrame; }

  bool operator==(const TransmitAudioFrameCommand &other) const = default;

 private:
  OldMorvekAudioFrame m_audioFrame;
};

}  // namespace client_server_protocol
