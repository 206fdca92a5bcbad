/*
 * Resolves users, rooms, client types and session ids to the TCP connections an event should go
 * to. A list starts from user ids or sessions, goes through the session pool to the sessions, and
 * then through the connection pool to the first connection of each session. Sessions without a
 * connection drop out, so an empty result is normal. Nothing is stored here: a result is a
 * snapshot of raw pointers, to be used before control returns to code that may destroy
 * connections.
 */
#include "TcpConnectionLookUps.h"

#include <QHostAddress>
#include <QSet>

#include "Engine.h"
#include "FlatSet.h"
#include "MorvekServer.h"
#include "TcpConnection.h"
#include "TcpConnectionPool.h"
#include "UserEngine.h"
#include "UserSession.h"
#include "UserSessionPool.h"
#include "UserSet.h"
#include "UserToRoomRelationEngine.h"

namespace {

// The order in the pool's list decides which connection wins when a session has several.
TcpConnection *firstConnectionOf(MorvekServer *server, const QByteArray &userSessionId) {
  const TcpConnectionList connections =
      server->tcpConnectionPool()->connectionsByUserSessionId(userSessionId);
  return connections.isEmpty() ? nullptr : connections.first();
}

// Keeps the order of the sessions: three sessions of which the second has no connection give two
// entries, the first's and the third's.
TcpConnectionList firstConnectionsOf(MorvekServer *server, const QList<UserSession *> &sessions) {
  TcpConnectionList connections;
  for (UserSession *session : sessions) {
    // The sessions come from the pool, so only their connections need looking up.
    TcpConnection *connection = firstConnectionOf(server, session->userSessionId());
    if (connection != nullptr) {
      connections.append(connection);
    }
  }
  return connections;
}

}  // namespace

TcpConnection *tcpConnectionByUserSessionId(MorvekServer *server,
                                            const QByteArray &userSessionId) {
  // The session is checked first because connections can outlive its place in the pool: while a
  // session is being destroyed the pool no longer knows it, yet its connections still exist.
  if (server->userSessionPool()->userSessionByUserSessionId(userSessionId) == nullptr) {
    return nullptr;
  }
  return firstConnectionOf(server, userSessionId);
}

TcpConnectionList tcpConnectionsByUserId(MorvekServer *server, qint64 userId) {
  return firstConnectionsOf(server, server->userSessionPool()->userSessionsByUserId(userId));
}

TcpConnectionList tcpConnectionsByUserIds(MorvekServer *server, const QList<qint64> &userIds) {
  TcpConnectionList connections;
  // The set only answers whether a connection was already taken; the list keeps the order. Ids 7,
  // 3, 7 give the connections of 7, then those of 3, and the second 7 adds nothing.
  QSet<TcpConnection *> seen;
  for (const qint64 userId : userIds) {
    for (TcpConnection *connection : tcpConnectionsByUserId(server, userId)) {
      if (!seen.contains(connection)) {
        seen.insert(connection);
        connections.append(connection);
      }
    }
  }
  return connections;
}

TcpConnectionList tcpConnectionsOfRoomMembers(MorvekServer *server, qint64 roomId) {
  return tcpConnectionsByUserIds(server,
                                 server->engine()->userEngine()->userIdsByRoomId(roomId).list());
}

TcpConnectionList tcpConnectionsOfUsersSharingRoomsWithUser(MorvekServer *server, qint64 userId) {
  return tcpConnectionsByUserIds(
      server, server->engine()->userToRoomRelationEngine()->userIdsSharingRoomsWithUserId(userId));
}

TcpConnectionList tcpConnectionsOfUsersToNotifyAboutUser(MorvekServer *server, qint64 userId) {
  Engine *engine = server->engine();
  // A set, because an administrator may also share a room with the user: administrators 1 and 5
  // with sharing users 3 and 5 give 1, 3, 5.
  FlatSet<qint64> userIds = engine->userEngine()->allUsers().usersByIsAdmin(true).userIds();
  for (const qint64 sharingUserId :
       engine->userToRoomRelationEngine()->userIdsSharingRoomsWithUserId(userId)) {
    userIds.insert(sharingUserId);
  }
  return tcpConnectionsByUserIds(server, userIds.list());
}

TcpConnectionList tcpConnectionsOfAllUserSessions(MorvekServer *server) {
  return firstConnectionsOf(server, server->userSessionPool()->allUserSessions());
}

TcpConnectionList tcpConnectionsByClientType(MorvekServer *server, ClientType clientType) {
  return firstConnectionsOf(server,
                            server->userSessionPool()->userSessionsByClientType(clientType));
}

UserSessionInfo userSessionInfo(UserSession *session) {
  quint32 clientIpV4Address = 0;
  if (const TcpConnection *connection =
          firstConnectionOf(session->server(), session->userSessionId())) {
    bool isIpV4 = false;
    // The flag tells whether the conversion worked, since the number alone could not distinguish a
    // failure from a real zero address. Qt also converts an IPv4-mapped IPv6 address.
    const quint32 address = connection->peerAddress().toIPv4Address(&isIpV4);
    if (isIpV4) {
      clientIpV4Address = address;
    }
  }
  // The hash goes out in place of the session id, which is the client's secret.
  return UserSessionInfo(session->userSessionIdHash(), session->createdUtcInMillis(),
                         clientIpV4Address, session->clientType());
}
