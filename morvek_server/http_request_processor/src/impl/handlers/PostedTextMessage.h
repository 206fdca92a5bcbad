#pragma once

#include <QJsonObject>
#include <QtGlobal>

namespace client_server_protocol {
class Request;
}

namespace http_request_processor_impl {

// The native request for a message posted through the web API: regular, plain text, the body's
// "content" (empty when missing), no properties. Owned by the caller.
client_server_protocol::Request *createPostedTextMessageRequest(qint64 roomId,
                                                                qint64 parentTextMessageId,
                                                                const QJsonObject &body);

}  // namespace http_request_processor_impl
