#pragma once

#include <QList>
#include <QtGlobal>

#include "TcpConnectionList.h"

class MorvekServer;
class UserSession;

namespace network_message_processor_impl {

// The sessions that get the sender's camera frames: those of the members of the rooms the
// sender streams to that watch at least one of these rooms, the sender's own only with video
// echo on.
QList<UserSession *> videoFrameReceivers(MorvekServer *server, UserSession *sender);

// The connections of the room's members that screen-sharing notices of the sender go to: the
// sender's own only with screen-sharing echo on.
TcpConnectionList screenSharingReceivers(MorvekServer *server, qint64 roomId,
                                         UserSession *sender);

// Whether the user is a member of the room: signals addressed to one user inside a room go to
// members only.
bool isRoomMember(MorvekServer *server, qint64 roomId, qint64 userId);

// Every connection bound to the session, not only its first.
void sendToEveryConnectionOfSession(MorvekServer *server, UserSession *session,
                                    const client_server_protocol::NetworkMessage &message);

}  // namespace network_message_processor_impl
