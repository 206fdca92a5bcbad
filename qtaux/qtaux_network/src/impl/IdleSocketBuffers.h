#pragma once

class QSslSocket;

namespace qtaux_network_impl {

// Qt keeps an emptied socket buffer for reuse, 16 KiB for reading and 32 KiB for writing, on the
// TLS socket and again on the TCP socket under it, for as long as the connection lives: most of
// what an idle connection costs. Makes each of them go as soon as it is empty; call once the
// socket is open.
void releaseSocketBuffersWhenEmpty(QSslSocket *socket);

}  // namespace qtaux_network_impl
