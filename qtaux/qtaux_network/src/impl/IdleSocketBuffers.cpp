#include "impl/IdleSocketBuffers.h"

#include <QSslSocket>
#include <QtGlobal>

// Qt's private headers are bound to the Qt they come with; outside the series they were read
// for, nothing is changed.
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0) && QT_VERSION < QT_VERSION_CHECK(7, 0, 0)
#define QTAUX_RELEASE_SOCKET_BUFFERS 1
#include <QtCore/private/qiodevice_p.h>
#include <QtNetwork/private/qsslsocket_p.h>
#endif

namespace qtaux_network_impl {

#if defined(QTAUX_RELEASE_SOCKET_BUFFERS)

namespace {

// A ring buffer keeps an emptied block up to its chunk size; with a chunk size of 0 it keeps
// nothing, and each block it takes is as large as the bytes that fill it.
void releaseBuffersWhenEmpty(QIODevice *device) {
  auto *d = static_cast<QIODevicePrivate *>(QObjectPrivate::get(device));
  for (QRingBuffer &buffer : d->readBuffers) {
    buffer.setChunkSize(0);
  }
  for (QRingBuffer &buffer : d->writeBuffers) {
    buffer.setChunkSize(0);
  }
}

}  // namespace

void releaseSocketBuffersWhenEmpty(QSslSocket *socket) {
  releaseBuffersWhenEmpty(socket);
  auto *d = static_cast<QSslSocketPrivate *>(QObjectPrivate::get(socket));
  if (d->plainSocket != nullptr) {
    releaseBuffersWhenEmpty(d->plainSocket);
  }
}

#else

void releaseSocketBuffersWhenEmpty(QSslSocket *) {}

#endif

}  // namespace qtaux_network_impl
