#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/NetworkMessage.h"

namespace client_server_protocol {

// [Int64 m_roomId]: the receiving publisher is to send a key frame of the room's shared screen
// next.
class KeyFrameForScreenSharingRequiredEvent : public NetworkMessage {
 public:
  // The null event: room id -1.
  KeyFrameForScreenSharingRequiredEvent();
  explicit KeyFrameForScreenSharingRequiredEvent(qint64 roomId);

  static KeyFrameForScreenSharingRequiredEvent fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 roomId() const { return m_roomId; }

  bool operator==(const KeyFrameForScreenSharingRequiredEvent &other) const = default;

 private:
  qint64 m_roomId = -1;
};

}  // namespace client_server_protocol
