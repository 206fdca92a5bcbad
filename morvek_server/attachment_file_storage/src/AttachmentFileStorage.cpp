/*
 * Finds or creates the single attachment storage under a server object, and keeps a process-wide
 * hook through which tests make writes fail. A parent without the server interface gets null.
 */
#include "AttachmentFileStorage.h"

#include "AttachmentFileStorageServer.h"
#include "impl/AttachmentFileStorageImpl.h"

AttachmentFileStorage::AttachmentFileStorage(QObject *parent) : QObject(parent) {
  qRegisterMetaType<client_server_protocol::AppendAttachmentChunkResponse>();
}

AttachmentFileStorage::~AttachmentFileStorage() = default;

namespace {

std::function<bool()> &writeFailureHook() {
  static std::function<bool()> hook;
  return hook;
}

}  // namespace

void AttachmentFileStorage::setWriteFailureForTests(std::function<bool()> fails) {
  writeFailureHook() = std::move(fails);
}

bool AttachmentFileStorage::isWriteFailingForTests() {
  // Checks for an empty function first, because calling one throws std::bad_function_call.
  return writeFailureHook() && writeFailureHook()();
}

AttachmentFileStorage *createAttachmentFileStorage(QObject *parent) {
  using attachment_file_storage_impl::AttachmentFileStorageImpl;
  // findChild compares object names, so an existing storage is found only if it carries its class
  // name as objectName.
  const QString name = QString::fromLatin1(AttachmentFileStorageImpl::staticMetaObject.className());
  if (auto *existing = parent->findChild<AttachmentFileStorageImpl *>(name, Qt::FindDirectChildrenOnly)) {
    return existing;
  }
  if (!attachmentFileStorageServer(parent)) {
    return nullptr;
  }
  return new AttachmentFileStorageImpl(parent);
}
