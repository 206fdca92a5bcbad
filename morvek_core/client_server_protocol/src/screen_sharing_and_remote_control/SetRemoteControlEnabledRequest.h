#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int64 m_roomId, Int64List m_enabledUserIds]: the users allowed to control
// the sender's shared screen in the room, replacing the room's earlier grants; empty withdraws
// them all. The list is kept as read (clients send it ascending) and written back in that order.
class SetRemoteControlEnabledRequest : public Request {
 public:
  // The null request: room id -1, no users.
  SetRemoteControlEnabledRequest();
  SetRemoteControlEnabledRequest(qint32 requestId, qint64 roomId,
                                 const QList<qint64> &enabledUserIds);

  static SetRemoteControlEnabledRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 roomId() const { return m_roomId; }
  const QList<qint64> &enabledUserIds() const { return m_enabledUserIds; }

  bool operator==(const SetRemoteControlEnabledRequest &other) const = default;

 private:
  qint64 m_roomId = -1;
  QList<qint64> m_enabledUserIds;
};

}  // namespace client_server_protocol
