/*
 * Declares an upload task as a handle to shared data whose fields are known to the source file
 * alone.
 */
#pragma once

#include <QSharedDataPointer>
#include <QString>
#include <QtGlobal>

#include "AttachmentUploadTaskState.h"

// Code that includes this header sees an incomplete class, so the copy, move and destructor bodies
// cannot be generated here.
class AttachmentUploadTaskData;

// The transfer of a local file into an attachment's file.
class AttachmentUploadTask {
 public:
  // Gives a null task, whose state is Active; test isNull before acting on the state.
  AttachmentUploadTask();
  AttachmentUploadTask(qint64 attachmentId, const QString &filePathName,
                       AttachmentUploadTaskState state);
  AttachmentUploadTask(const AttachmentUploadTask &other);
  AttachmentUploadTask(AttachmentUploadTask &&other) noexcept;
  AttachmentUploadTask &operator=(const AttachmentUploadTask &other);
  AttachmentUploadTask &operator=(AttachmentUploadTask &&other) noexcept;
  ~AttachmentUploadTask();

  bool isNull() const;
  qint64 attachmentId() const;
  // The reference points into the shared block, so do not keep it beyond the task's life or an
  // assignment to it.
  const QString &filePathName() const;
  AttachmentUploadTaskState state() const;

  bool operator==(const AttachmentUploadTask &other) const;

  QString toString() const;

 private:
  QSharedDataPointer<AttachmentUploadTaskData> d;
};
