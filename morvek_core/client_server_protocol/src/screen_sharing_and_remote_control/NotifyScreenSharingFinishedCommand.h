#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/NetworkMessage.h"

namespace client_server_protocol {

// [Int64 m_roomId]: the sending user stopped sharing the screen in the room.
class NotifyScreenSharingFinishedCommand : public NetworkMessage {
 public:
  NotifyScreenSharingFinishedCommand();
  explicit NotifyScreenSharingFinishedCommand(qint64 roomId);

  static NotifyScreenSharingFinishedCommand fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 roomId() const { return m_roomId; }

  bool operator==(const NotifyScreenSharingFinishedCommand &other) const = default;

 private:
  qint64 m_roomId = 0;
};

}  // namespace client_server_protocol
