#pragma once

#include <QByteArray>
#include <QtGlobal>

#include "core/NetworkMessage.h"
#include "core/Request.h"

class MorvekServer;
class RequestHandler;

namespace network_message_processor_impl {

// A new handler for a request that is served before login, with user id -1 and no session;
// null for every other message. The caller starts it; it deletes itself.
RequestHandler *createPreLoginRequestHandler(const client_server_protocol::NetworkMessage &message,
                                             MorvekServer *server, const QByteArray &connectionId);

// A new handler for a request of a logged-in user; null for a type without one (the pre-login
// types included). The caller starts it; it deletes itself.
RequestHandler *createRequestHandler(const client_server_protocol::Request &request, qint64 userId,
                                     const QByteArray &userSessionId, MorvekServer *server,
                                     const QByteArray &connectionId);

}  // namespace network_message_processor_impl
