/*
 * Couples an upload task with its attachment, so a handler gets both from one event without a
 * lookup.
 */
#pragma once

#include "Attachment.h"
#include "AttachmentUploadTask.h"
#include "EngineEvent.h"

// An upload task was stored for the attachment.
class AttachmentUploadTaskCreatedEngineEvent : public EngineEvent {
 public:
  AttachmentUploadTaskCreatedEngineEvent(const AttachmentUploadTask &attachmentUploadTask,
                                         const Attachment &attachment);

  const AttachmentUploadTask &attachmentUploadTask() const { return m_attachmentUploadTask; }
  const Attachment &attachment() const { return m_attachment; }

  QString toString() const override;

 private:
  // Copies, not references: the event does not depend on the lifetime of the constructor's
  // arguments.
  AttachmentUploadTask m_attachmentUploadTask;
  Attachment m_attachment;
};
