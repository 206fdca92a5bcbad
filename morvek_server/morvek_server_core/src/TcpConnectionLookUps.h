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

TcpConnection *tcpConnectionByUserSessionId(MorvekServer *server, const QByteArray &userSessionId);
TcpConnectionList tcpConnectionsByUserId(MorvekServer *server, qint64 userId);
TcpConnectionList tcpConnectionsByUserIds(MorvekServer *server, const QList<qint64> &userIds);
TcpConnectionList tcpConnectionsOfRoomMembers(MorvekServer *server, qint64 roomId);
TcpConnectionList tcpConnectionsOfUsersSharingRoomsWithUser(MorvekServer *server, qint64 userId);
TcpConnectionList tcpConnectionsOfUsersToNotifyAboutUser(MorvekServer *server, qint64 userId);
TcpConnectionList tcpConnectionsOfAllUserSessions(MorvekServer *server);
TcpConnectionList tcpConnectionsByClientType(MorvekServer *server, ClientType clientType);

UserSessionInfo userSessionInfo(UserSession *session);
