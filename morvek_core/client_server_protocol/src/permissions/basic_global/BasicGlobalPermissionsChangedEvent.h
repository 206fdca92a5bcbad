#pragma once

#include <QString>

#include "ArgList.h"
#include "GlobalPermissions.h"
#include "core/NetworkMessage.h"

namespace client_server_protocol {

// [ByteArray m_basicGlobalPermissions (GlobalPermissions BLOB)]: the stored server-wide basic
// global permissions changed; carries the new set.
class BasicGlobalPermissionsChangedEvent : public NetworkMessage {
 public:
  BasicGlobalPermissionsChangedEvent();
  explicit BasicGlobalPermissionsChangedEvent(const GlobalPermissions &basicGlobalPermissions);

  static BasicGlobalPermissionsChangedEvent fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  // The set alone, without the null mark.
  QString toString() const override;

  const GlobalPermissions &basicGlobalPermissions() const { return m_basicGlobalPermissions; }

  bool operator==(const BasicGlobalPermissionsChangedEvent &other) const = default;

 private:
  GlobalPermissions m_basicGlobalPermissions;
};

}  // namespace client_server_protocol
