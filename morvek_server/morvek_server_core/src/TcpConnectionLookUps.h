#pragma once

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include "ClientType.h"
#include "TcpConnectionList.h"
#include "UserSessionInfo.h"

class MorvekServer;
class TcpConnection;
class UserSession;

// The connections that events for users, rooms and sessions go to. Each session contributes at
// most one connection: the first one the connection pool lists for it. Main thread only.

// Null when there is no such session or it has no connection.
TcpConnection *tcpConnectionByUserSessionId(MorvekServer *server,
                                            const QByteArray &userSessionId);
TcpConnectionList tcpConnectionsByUserId(MorvekServer *server, qint64 userId);
// Each connection once, in the order of the ids.
TcpConnectionList tcpConnectionsByUserIds(MorvekServer *server, const QList<qint64> &userIds);
TcpConnectionList tcpConnectionsOfRoomMembers(MorvekServer *server, qint64 roomId);
TcpConnectionList tcpConnectionsOfUsersSharingRoomsWithUser(MorvekServer *server, qint64 userId);
// The administrators and the users sharing a room with the user, in ascending user id order.
TcpConnectionList tcpConnectionsOfUsersToNotifyAboutUser(MorvekServer *server, qint64 userId);
TcpConnectionList tcpConnectionsOfAllUserSessions(MorvekServer *server);
TcpConnectionList tcpConnectionsByClientType(MorvekServer *server, ClientType clientType);

// The session as other sessions see it; the address is that of its first connection's peer, 0
// without a connection or for a peer that is not IPv4.
UserSessionInfo userSessionInfo(UserSession *session);
