#pragma once

#include <QByteArray>

namespace morvek_server_app_impl {

// Sends one state datagram ("READY=1", "STOPPING=1") to the socket that systemd names in
// NOTIFY_SOCKET: a path, or an abstract name written with a leading "@". False when the
// variable is unset or the datagram cannot be sent.
bool sdNotify(const QByteArray &state);

// Whether systemd gave a notification socket.
bool hasNotifySocket();

}  // namespace morvek_server_app_impl
