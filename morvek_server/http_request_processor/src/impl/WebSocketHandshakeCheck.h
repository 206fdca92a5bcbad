#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace http_request_processor_impl {

// The opening hand-shake's request as a server must check it before it upgrades: a Host, a
// Sec-WebSocket-Key of 16 bytes once base64-decoded and Sec-WebSocket-Version 13. Given the
// bytes of the whole header block (request line included), the 400 answer to send, or empty
// when the request may go on to the upgrade; `reason` says what was wrong.
QByteArray webSocketHandshakeRefusal(QByteArrayView headerBlock, QByteArray *reason = nullptr);

}  // namespace http_request_processor_impl
