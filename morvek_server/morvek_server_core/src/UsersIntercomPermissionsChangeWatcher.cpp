/*
 * Listens to engine events that can change intercom rights and picks the sessions each one may
 * affect: those of one user, of a room's members, or all of them. For each of these, recheck
 * composes the allowed summary from the current one and stores it if it differs. The sessions' own
 * change signal then carries the news onwards through the pool.
 */
#include "UsersIntercomPermissionsChangeWatcher.h"

#include "ComposeUserIntercomSummary.h"
#include "Engine.h"
#include "EngineEvent.h"
#include "MorvekServer.h"
#include "RoomUpdatedEngineEvent.h"
#include "ServerPropertyChangedEngineEvent.h"
#include "UserSession.h"
#include "UserSessionPool.h"
#include "UserToRoomRelationCreatedEngineEvent.h"
#include "UserToRoomRelationDeletedEngineEvent.h"
#include "UserToRoomRelationUpdatedEngineEvent.h"
#include "UserUpdatedEngineEvent.h"

namespace {

// Compares the five intercom permissions and nothing else, so a change to other room permissions
// does not count as a difference. A new intercom permission has to be added here, or its change
// would go unnoticed.
bool sameIntercomFlags(const RoomPermissions &a, const RoomPermissions &b) {
  return a.m_canUseIntercom == b.m_canUseIntercom &&
         a.m_canIntercomListen == b.m_canIntercomListen &&
         a.m_canIntercomTalk == b.m_canIntercomTalk &&
         a.m_canIntercomWatchVideo == b.m_canIntercomWatchVideo &&
         a.m_canIntercomStreamVideo == b.m_canIntercomStreamVideo;
}

}  // namespace

UsersIntercomPermissionsChangeWatcher::UsersIntercomPermissionsChangeWatcher(MorvekServer *server)
    : QObject(server), m_server(server) {
  connect(server->engine(), &Engine::engineEvent, this,
          &UsersIntercomPermissionsChangeWatcher::onEngineEvent);
}

void UsersIntercomPermissionsChangeWatcher::onEngineEvent(const EngineEvent &event) {
  const UserSessionPool *pool = m_server->userSessionPool();
  // The type value decides which class the event is cast to. The casts are unchecked, so each case
  // must name the class that belongs to its type.
  switch (event.type().value()) {
    case EngineEventType::UserToRoomRelationCreatedEngineEvent:
      recheck(pool->userSessionsByUserId(
          static_cast<const UserToRoomRelationCreatedEngineEvent &>(event).userId()));
      break;
    case EngineEventType::UserToRoomRelationUpdatedEngineEvent:
      recheck(pool->userSessionsByUserId(
          static_cast<const UserToRoomRelationUpdatedEngineEvent &>(event).userId()));
      break;
    // A member who left the room, the members of a room whose own permissions changed and a
    // user whose administrator flag changed may have lost rights in their rooms.
    case EngineEventType::UserToRoomRelationDeletedEngineEvent:
      recheck(pool->userSessionsByUserId(
          static_cast<const UserToRoomRelationDeletedEngineEvent &>(event).userId()));
      break;
    case EngineEventType::RoomUpdatedEngineEvent:
      recheck(pool->userSessionsOfRoomMembers(
          {static_cast<const RoomUpdatedEngineEvent &>(event).roomId()}));
      break;
    case EngineEventType::UserUpdatedEngineEvent: {
      const auto &updated = static_cast<const UserUpdatedEngineEvent &>(event);
      // Other changes to a user, such as a new name, leave the flag as it was and cause no
      // recheck.
      if (updated.user().isAdmin() != updated.oldUser().isAdmin()) {
        recheck(pool->userSessionsByUserId(updated.user().userId()));
      }
      break;
    }
    case EngineEventType::ServerPropertyChangedEngineEvent: {
      const auto &changed = static_cast<const ServerPropertyChangedEngineEvent &>(event);
      const ServerProperty &before = changed.oldServerProperty();
      const ServerProperty &after = changed.serverProperty();
      // The basic permissions are server-wide, so a difference in either the public or the private
      // set can affect any user, and all sessions are rechecked. If both sets are equal, that work
      // is skipped.
      if (sameIntercomFlags(before.toBasicPublicRoomPermissions(),
                            after.toBasicPublicRoomPermissions()) &&
          sameIntercomFlags(before.toBasicPrivateRoomPermissions(),
                            after.toBasicPrivateRoomPermissions())) {
        break;
      }
      recheck(pool->allUserSessions());
      break;
    }
    default:
      break;
  }
}

void UsersIntercomPermissionsChangeWatcher::recheck(const QList<UserSession *> &sessions) {
  for (UserSession *session : sessions) {
    const UserIntercomSummary allowed =
        composeUserIntercomSummary(m_server->engine(), session->userIntercomSummary());
    // An unchanged summary is not set again. As the input is the session's current summary, an
    // earlier narrowing carries over into later checks.
    if (allowed != session->userIntercomSummary()) {
      session->setUserIntercomSummary(allowed);
    }
  }
}
