/*
 * Carries both states of a changed upload task, so a handler can tell from the difference what
 * happened.
 */
#pragma once

#include "AttachmentUploadTask.h"
#include "EngineEvent.h"

// A stored upload task changed.
class AttachmentUploadTaskUpdatedEngineEvent : public EngineEvent {
 public:
  AttachmentUploadTaskUpdatedEngineEvent(const AttachmentUploadTask &attachmentUploadTask,
                                         const AttachmentUploadTask &oldAttachmentUploadTask);

  const AttachmentUploadTask &attachmentUploadTask() const { return m_attachmentUploadTask; }
  const AttachmentUploadTask &oldAttachmentUploadTask() const { return m_oldAttachmentUploadTask; }

  QString toString() const override;

 private:
  AttachmentUploadTask m_attachmentUploadTask;
  // The state before the write, which can no longer be read from storage when the event is raised.
  AttachmentUploadTask m_oldAttachmentUploadTask;
};
