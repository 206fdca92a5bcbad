/*
 * Implements the event that announces new basic global permissions, carrying the set and no
 * request id. Conversion is left to helpers for messages made of permissions alone, so this class
 * supplies its own type and the permission type and keeps just the text form.
 */
#include "permissions/basic_global/BasicGlobalPermissionsChangedEvent.h"

#include "ToStringBuilder.h"
#include "core/MessageClassName.h"
#include "impl/PermissionMessageForms.h"

namespace client_server_protocol {

BasicGlobalPermissionsChangedEvent::BasicGlobalPermissionsChangedEvent()
    : NetworkMessage(NetworkMessageType::BasicGlobalPermissionsChangedEvent, true) {}

// A set built by default still makes a non-null event, because null is decided by the flag and not
// by the content.
BasicGlobalPermissionsChangedEvent::BasicGlobalPermissionsChangedEvent(
    const GlobalPermissions &basicGlobalPermissions)
    : NetworkMessage(NetworkMessageType::BasicGlobalPermissionsChangedEvent, false),
      m_basicGlobalPermissions(basicGlobalPermissions) {}

BasicGlobalPermissionsChangedEvent BasicGlobalPermissionsChangedEvent::fromArgs(
    const ArgList &args) {
  return client_server_protocol_impl::permissionsOnlyFromArgs<BasicGlobalPermissionsChangedEvent,
                                                              GlobalPermissions>(args);
}

ArgList BasicGlobalPermissionsChangedEvent::toArgs() const {
  return client_server_protocol_impl::permissionsOnlyArgs(m_basicGlobalPermissions);
}

QString BasicGlobalPermissionsChangedEvent::toString() const {
  ToStringBuilder builder(messageClassName());
  // With no null mark in the text, a null event shows whatever a default GlobalPermissions prints.
  builder.add(QStringLiteral("m_basicGlobalPermissions.toString()"),
              m_basicGlobalPermissions.toString());
  return builder.toString();
}

}  // namespace client_server_protocol
