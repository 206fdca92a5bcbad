/*
 * Declares a download task as a handle to shared data that is defined in the source file, so
 * changing the fields does not touch this header.
 */
#pragma once

#include <QSharedDataPointer>
#include <QString>
#include <QtGlobal>

#include "AttachmentDownloadTaskState.h"

// A forward declaration is enough for the pointer member, provided that the special members are
// defined where the class is complete.
class AttachmentDownloadTaskData;

// The transfer of an attachment's file out to a local file.
class AttachmentDownloadTask {
 public:
  // Gives a null task: id 0, an empty path and state Active.
  AttachmentDownloadTask();
  AttachmentDownloadTask(qint64 attachmentId, const QString &filePathName,
                         AttachmentDownloadTaskState state);
  AttachmentDownloadTask(const AttachmentDownloadTask &other);
  AttachmentDownloadTask(AttachmentDownloadTask &&other) noexcept;
  AttachmentDownloadTask &operator=(const AttachmentDownloadTask &other);
  AttachmentDownloadTask &operator=(AttachmentDownloadTask &&other) noexcept;
  ~AttachmentDownloadTask();

  // Check this and not the id or state, since a null task reports ordinary values for both.
  bool isNull() const;
  qint64 attachmentId() const;
  const QString &filePathName() const;
  AttachmentDownloadTaskState state() const;

  bool operator==(const AttachmentDownloadTask &other) const;

  QString toString() const;

 private:
  QSharedDataPointer<AttachmentDownloadTaskData> d;
};
