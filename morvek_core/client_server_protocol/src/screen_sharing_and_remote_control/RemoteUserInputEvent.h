#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/NetworkMessage.h"

namespace client_server_protocol {

// [Int64 m_roomId, Int64 m_masterUserId, Int64 m_slaveUserId, ByteArray m_eventData]: input of
// the controlling (master) user for the machine of the sharing (slave) user, relayed as parsed.
// The event data is the clients' own encoding; the server never looks into it.
class RemoteUserInputEvent : public NetworkMessage {
 public:
  // The null event: the three ids -1, no data.
  RemoteUserInputEvent();
  RemoteUserInputEvent(qint64 roomId, qint64 masterUserId, qint64 slaveUserId,
                       const QByteArray &eventData);

  static RemoteUserInputEvent fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 roomId() const { return m_roomId; }
  qint64 masterUserId() const { return m_masterUserId; }
  qint64 slaveUserId() const { return m_slaveUserId; }
  const QByteArray &eventData() const { return m_eventData; }

  bool operator==(const RemoteUserInputEvent &other) const = default;

 private:
  qint64 m_roomId = -1;
  qint64 m_masterUserId = -1;
  qint64 m_slaveUserId = -1;
  QByteArray m_eventData;
};

}  // namespace client_server_protocol
