#pragma once

#include <QString>

#include "ArgList.h"
#include "UserSessionInfo.h"
#include "core/NetworkMessage.h"

namespace client_server_protocol {

// [ByteArray m_userSessionInfo (the session info form)]: a session of the user changed. Empty bytes
// read as the null description; the event is not null then.
class UserSessionInfoChangedEvent : public NetworkMessage {
 public:
  UserSessionInfoChangedEvent();
  explicit UserSessionInfoChangedEvent(const UserSessionInfo &userSessionInfo);

  static UserSessionInfoChangedEvent fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  const UserSessionInfo &userSessionInfo() const { return m_userSessionInfo; }

  bool operator==(const UserSessionInfoChangedEvent &other) const = default;

 private:
  UserSessionInfo m_userSessionInfo;
};

}  // namespace client_server_protocol
