#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/NetworkMessage.h"

namespace client_server_protocol {

// [Int64 m_allowerUserId, Int64 m_roomId, Int64List m_enabledUserIds]: the users that may now
// control the allower's shared screen in the room; empty when the receiver's grant was
// withdrawn.
class RemoteControlEnabledEvent : public NetworkMessage {
 public:
  // The null event: both ids -1, no users.
  RemoteControlEnabledEvent();
  RemoteControlEnabledEvent(qint64 allowerUserId, qint64 roomId,
                            const QList<qint64> &enabledUserIds);

  static RemoteControlEnabledEvent fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 allowerUserId() const { return m_allowerUserId; }
  qint64 roomId() const { return m_roomId; }
  const QList<qint64> &enabledUserIds() const { return m_enabledUserIds; }

  bool operator==(const RemoteControlEnabledEvent &other) const = default;

 private:
  qint64 m_allowerUserId = -1;
  qint64 m_roomId = -1;
  QList<qint64> m_enabledUserIds;
};

}  // namespace client_server_protocol
