/*
 * Reads and sets a socket's TLS context through Qt's private socket class, keeping that header out
 * of the callers' includes.
 */
#include "impl/SharedSslContext.h"

#include <QtNetwork/private/qsslsocket_p.h>

namespace qtaux_network_impl {

std::shared_ptr<QSslContext> sslContextOf(QSslSocket *socket) {
  return QSslSocketPrivate::sslContext(socket);
}

void useSslContext(QSslSocket *socket, std::shared_ptr<QSslContext> context) {
  QSslSocketPrivate::checkSettingSslContext(socket, std::move(context));
}

}  // namespace qtaux_network_impl
