#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "OldMorvekAudioFrame.h"
#include "core/NetworkMessage.h"

namespace client_server_protocol {

// [Int64 m_senderUserId, Int32 m_audioChannelId, ByteArray m_audioFrame]: a legacy audio frame
// passed on with the sender and the channel number the relay gave it. Travels over UDP only.
class AudioFrameEvent : public NetworkMessage {
 public:
  AudioFrameEvent();
  // The frame is kept as given: an event made from a command shares its encoded bytes.
  AudioFrameEvent(qint64 senderUserId, qint32 audioChannelId,
                  const OldMorvekAudioFrame &audioFrame);

  static AudioFrameEvent fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 senderUserId() const { return m_senderUserId; }
  qint32 audioChannelId() const { return m_audioChannelId; }
  const OldMorvekAudioFrame &audioFrame() const { return m_audioFrame; }

  bool operator==(const AudioFrameEvent &other) const = default;

 private:
  qint64 m_senderUserId = 0;
  qint32 m_audioChannelId = 0;
  OldMorvekAudioFrame m_audioFrame;
};

}  // namespace client_server_protocol
