#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QtGlobal>

namespace attachment_file_storage_impl {

class AttachmentFile;

// Keeps the files of running transfers open by attachment id and closes each one after
// idleTimeout milliseconds without a lookup. Main thread only.
class AttachmentFilePool : public QObject {
  Q_OBJECT

 public:
  static constexpr qint64 kIdleTimeoutMs = 5000;

  // attachmentsDirectory is the root of the files' paths.
  AttachmentFilePool(const QString &attachmentsDirectory, QObject *parent);
  ~AttachmentFilePool() override;

  // Never null; the pool keeps ownership. Every lookup restarts the file's idle timer.
  AttachmentFile *attachmentFile(qint64 attachmentId);
  // Closes the attachment's file now, so that nothing writes to a file that was removed.
  void closeAttachmentFile(qint64 attachmentId);
  bool contains(qint64 attachmentId) const { return m_files.contains(attachmentId); }

  // Applies to the timers created from now on.
  void setIdleTimeout(qint64 milliseconds) { m_idleTimeout = milliseconds; }

 private slots:
  void onAttachmentFileTimeout();

 private:
  void restartTimeoutTimer(AttachmentFile *file);

  const QString m_attachmentsDirectory;
  QHash<qint64, AttachmentFile *> m_files;
  qint64 m_idleTimeout = kIdleTimeoutMs;
};

}  // namespace attachment_file_storage_impl
