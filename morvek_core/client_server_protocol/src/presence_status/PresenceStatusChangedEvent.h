#pragma once

#include <QMap>
#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "PresenceStatus.h"
#include "core/NetworkMessage.h"

namespace client_server_protocol {

// [ByteArray m_presenceStatuses (the presence map form)]: the new final presence of users.
class PresenceStatusChangedEvent : public NetworkMessage {
 public:
  PresenceStatusChangedEvent();
  explicit PresenceStatusChangedEvent(const QMap<qint64, PresenceStatus> &presenceStatuses);

  static PresenceStatusChangedEvent fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  // PresenceStatusChangedEvent[m_presenceStatuses={5:Available, 7:Away}], or
  // PresenceStatusChangedEvent[Null].
  QString toString() const override;

  const QMap<qint64, PresenceStatus> &presenceStatuses() const { return m_presenceStatuses; }

  bool operator==(const PresenceStatusChangedEvent &other) const = default;

 private:
  QMap<qint64, PresenceStatus> m_presenceStatuses;
};

}  // namespace client_server_protocol
