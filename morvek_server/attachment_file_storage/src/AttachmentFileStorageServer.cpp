/*
 * Gets the storage's server interface from a QObject with qobject_cast and logs a Critical line
 * when that gives null.
 */
#include "AttachmentFileStorageServer.h"

#include <QDebug>

AttachmentFileStorageServer::~AttachmentFileStorageServer() = default;

AttachmentFileStorageServer *attachmentFileStorageServer(QObject *server) {
  auto *result = qobject_cast<AttachmentFileStorageServer *>(server);
  if (!result) {
    qCritical() << "AttachmentFileStorageServer expected:" << server;
  }
  return result;
}
