#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QtGlobal>

class AttachmentFileStorageServer;
class EngineEvent;
class FileHashCalculator;

namespace attachment_file_storage_impl {

// Hashes a completely uploaded file off the main thread, shows the hashing to the room's
// members as upload progress, and moves the attachment to ready, mismatch or failed. Deletes
// itself when done or when its attachment is deleted.
class AttachmentChecksumCalculator : public QObject {
  Q_OBJECT

 public:
  // server must implement AttachmentFileStorageServer; it is the parent, so that a hash still
  // running when the server goes is cancelled with it.
  AttachmentChecksumCalculator(qint64 attachmentId, QObject *server);
  ~AttachmentChecksumCalculator() override;

  void start();

 private slots:
  void onFileHashCalculatorProgress(qint64 bytesProcessed, qint64 bytesTotal);
  void onFileHashCalculatorFinished(const QByteArray &result, const QString &errorString);
  void onEngineEvent(const EngineEvent &event);

 private:
  const qint64 m_attachmentId;
  QObject *const m_serverObject;
  AttachmentFileStorageServer *const m_server;
  FileHashCalculator *m_fileHashCalculator = nullptr;
};

}  // namespace attachment_file_storage_impl
