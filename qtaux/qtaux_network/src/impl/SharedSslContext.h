#pragma once

#include <memory>

class QSslContext;
class QSslSocket;

namespace qtaux_network_impl {

// Qt builds a new TLS context (and with it the certificate store, the key and the session
// ticket keys) for every socket unless one is given before the handshake starts. A context is
// shared only between sockets of one configuration; it is freed with its last socket.

// The context of a socket whose encryption has started; null before, or when it failed.
std::shared_ptr<QSslContext> sslContextOf(QSslSocket *socket);

// Makes the socket use the context; call before its encryption starts.
void useSslContext(QSslSocket *socket, std::shared_ptr<QSslContext> context);

}  // namespace qtaux_network_impl
