#pragma once

#include <QByteArray>
#include <QtGlobal>

class MorvekServer;
class RequestHandler;

namespace client_server_protocol {
class Request;
}

namespace network_message_processor_impl {

RequestHandler *createRequestHandler(const client_server_protocol::Request &request, qint64 userId,
                                     const QByteArray &userSessionId, MorvekServer *server,
                                     const QByteArray &connectionId);

}  // namespace network_message_processor_impl
