/*
 * Listens to the engine's events and acts on one change only: the basic global permission to
 * change one's password turning to Denied. It then walks over the users and rewrites those that
 * carry the forced-change mark.
 */
#include "CanUsersChangePasswordChangeWatcher.h"

#include "Engine.h"
#include "EngineEvent.h"
#include "MorvekServer.h"
#include "ServerPropertyChangedEngineEvent.h"
#include "UserEngine.h"
#include "UtcClock.h"

CanUsersChangePasswordChangeWatcher::CanUsersChangePasswordChangeWatcher(MorvekServer *server)
    : QObject(server), m_server(server) {
  connect(server->engine(), &Engine::engineEvent, this,
          &CanUsersChangePasswordChangeWatcher::onEngineEvent);
}

void CanUsersChangePasswordChangeWatcher::onEngineEvent(const EngineEvent &event) {
  if (event.type() != EngineEventType::ServerPropertyChangedEngineEvent) {
    return;
  }
  const auto &changed = static_cast<const ServerPropertyChangedEngineEvent &>(event);
  const PermissionState before =
      changed.oldServerProperty().toBasicGlobalPermissions().m_canChangePassword;
  const PermissionState after =
      changed.serverProperty().toBasicGlobalPermissions().m_canChangePassword;
  // Only a step from another state into Denied goes on. Denied to Denied stops at the first test,
  // so a change of some other server property does not cost a walk over the users.
  if (before == after || after != PermissionState::Denied) {
    return;
  }
  UserEngine *users = m_server->engine()->userEngine();
  for (const User &user : users->allUsers()) {
    if (!user.properties().m_isUserForcedToChangeItsPassword) {
      continue;
    }
    // updateUser takes a whole User, so the other fields are carried over and only the mark and
    // the update time differ.
    UserProperties properties = user.properties();
    properties.m_isUserForcedToChangeItsPassword = false;
    users->updateUser(User(user.userId(), user.userName(), user.passwordHash(), user.status(),
                           user.isAdmin(), properties, user.createdUtcMillis(),
                           currentUtcMillis()));
  }
}
