#pragma once

#include <QJsonArray>
#include <QList>
#include <QtGlobal>

#include "HttpNameValuePair.h"

namespace client_server_protocol {
class Request;
class TextMessagesInRoomResponse;
}  // namespace client_server_protocol

namespace http_request_processor_impl {
class MorvekHttpRequestContext;
}

namespace http_request_processor_impl::TextMessagePage {

// The page request of the messages and comments routes from the query items "cursor", "limit"
// and "direction": forward from the start unless "direction" is exactly "backward" or "back",
// which pages back from the end; without a limit the whole rest. Owned by the caller.
client_server_protocol::Request *createRequest(const QList<HttpNameValuePair> &query,
                                               qint64 roomId, qint64 parentTextMessageId);

// The room of the message, 0 when there is no such message (which the native layer refuses).
qint64 roomIdOfTextMessage(MorvekHttpRequestContext *context, qint64 textMessageId);

// The page's messages with their comment counts: the top-level ones, or only the comments.
QJsonArray messagesToJson(const client_server_protocol::TextMessagesInRoomResponse &response,
                          bool comments);

}  // namespace http_request_processor_impl::TextMessagePage
