#pragma once

#include <QString>

#include "ArgList.h"
#include "UserSelfRegistrationOptions.h"
#include "core/NetworkMessage.h"

namespace client_server_protocol {

// [ByteArray m_userSelfRegistrationOptions]: the stored options have changed.
class UserSelfRegistrationOptionsChangedEvent : public NetworkMessage {
 public:
  UserSelfRegistrationOptionsChangedEvent();
  explicit UserSelfRegistrationOptionsChangedEvent(
      const UserSelfRegistrationOptions &userSelfRegistrationOptions);

  // Bytes that are no valid BLOB give null options after the payload's own log line; the
  // event itself is still read.
  static UserSelfRegistrationOptionsChangedEvent fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  const UserSelfRegistrationOptions &userSelfRegistrationOptions() const {
    return m_userSelfRegistrationOptions;
  }

  bool operator==(const UserSelfRegistrationOptionsChangedEvent &other) const = default;

 private:
  UserSelfRegistrationOptions m_userSelfRegistrationOptions;
};

}  // namespace client_server_protocol
