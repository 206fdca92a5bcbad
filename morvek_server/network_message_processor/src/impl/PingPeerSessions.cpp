/*
 * Resolves room sharing to user ids first, then turns the ids into sessions with one pool lookup.
 */
#include "impl/PingPeerSessions.h"

#include "Engine.h"
#include "MorvekServer.h"
#include "UserSessionPool.h"
#include "UserToRoomRelationEngine.h"

namespace network_message_processor_impl {

QList<UserSession *> sessionsOfPingPeers(MorvekServer *server, qint64 userId) {
  QList<qint64> userIds =
      server->engine()->userToRoomRelationEngine()->userIdsSharingRoomsWithUserId(userId);
  // The user's own id is added only when missing, so it never enters twice.
  if (!userIds.contains(userId)) {
    userIds.append(userId);
  }
  return server->userSessionPool()->userSessionsByUserIds(userIds);
}

}  // namespace network_message_processor_impl
