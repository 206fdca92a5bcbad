#pragma once

#include <QByteArray>
#include <QString>

#include "ArgList.h"
#include "core/NetworkMessage.h"

namespace client_server_protocol {

// [ByteArray m_userSessionIdHash]: a session of the user ended.
class UserSessionDeletedEvent : public NetworkMessage {
 public:
  UserSessionDeletedEvent();
  explicit UserSessionDeletedEvent(const QByteArray &userSessionIdHash);

  static UserSessionDeletedEvent fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  // The hash is shown in full: it does not reveal the session id.
  QString toString() const override;

  const QByteArray &userSessionIdHash() const { return m_userSessionIdHash; }

  bool operator==(const UserSessionDeletedEvent &other) const = default;

 private:
  QByteArray m_userSessionIdHash;
};

}  // namespace client_server_protocol
