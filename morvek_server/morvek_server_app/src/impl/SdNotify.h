#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace morvek_server_app_impl {

// Sends one state datagram ("READY=1", "STOPPING=1") to the socket that systemd names in
// NOTIFY_SOCKET: a path, or an abstract name written with a leading "@". False when the
// variable is unset or the datagram cannot be sent.
bool sdNotify(const QByteArray &state);

// Whether systemd gave a notification socket.
bool hasNotifySocket();

// Start work that can outlast systemd's start time-out calls this as it makes progress: every
// kStartProgressIntervalMillis of it (counted from the first call) extends the time-out by
// kStartTimeoutExtensionUsec with "EXTEND_TIMEOUT_USEC=...". Nothing without the socket.
constexpr qint64 kStartProgressIntervalMillis = 5000;
constexpr qint64 kStartTimeoutExtensionUsec = 30'000'000;
void notifyStartProgress();

}  // namespace morvek_server_app_impl
