#pragma once

#include <QList>
#include <QtGlobal>

class MorvekServer;
class UserSession;

namespace network_message_processor_impl {

// Every session of the users sharing a room with the user, the user's own included.
QList<UserSession *> sessionsOfPingPeers(MorvekServer *server, qint64 userId);

}  // namespace network_message_processor_impl
