#pragma once

#include <QObject>

class EngineEvent;

namespace attachment_file_storage_impl {

class AttachmentFileStorageImpl;

// Makes the files follow the engine: deleted attachments lose their files, and a newly created
// attachment starts without the leftovers of an earlier holder of its id.
class EngineEventHandler : public QObject {
  Q_OBJECT

 public:
  explicit EngineEventHandler(AttachmentFileStorageImpl *storage);

  void handle(const EngineEvent &event);

 private:
  AttachmentFileStorageImpl *const m_storage;
};

}  // namespace attachment_file_storage_impl
