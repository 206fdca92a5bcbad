/*
 * Couples a download task with its attachment, so a handler gets both from one event without a
 * lookup.
 */
#pragma once

#include "Attachment.h"
#include "AttachmentDownloadTask.h"
#include "EngineEvent.h"

// A download task was stored for the attachment.
class AttachmentDownloadTaskCreatedEngineEvent : public EngineEvent {
 public:
  AttachmentDownloadTaskCreatedEngineEvent(const AttachmentDownloadTask &attachmentDownloadTask,
                                           const Attachment &attachment);

  const AttachmentDownloadTask &attachmentDownloadTask() const { return m_attachmentDownloadTask; }
  const Attachment &attachment() const { return m_attachment; }

  QString toString() const override;

 private:
  // Held by value: the references from the accessors stay valid as long as the event itself.
  AttachmentDownloadTask m_attachmentDownloadTask;
  Attachment m_attachment;
};
