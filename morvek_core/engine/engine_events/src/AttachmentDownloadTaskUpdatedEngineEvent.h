/*
 * Carries both states of a changed download task, so a handler can compare them and react to the
 * fields that differ.
 */
#pragma once

#include "AttachmentDownloadTask.h"
#include "EngineEvent.h"

// A stored download task changed.
class AttachmentDownloadTaskUpdatedEngineEvent : public EngineEvent {
 public:
  AttachmentDownloadTaskUpdatedEngineEvent(const AttachmentDownloadTask &attachmentDownloadTask,
                                           const AttachmentDownloadTask &oldAttachmentDownloadTask);

  const AttachmentDownloadTask &attachmentDownloadTask() const { return m_attachmentDownloadTask; }
  const AttachmentDownloadTask &oldAttachmentDownloadTask() const {
    return m_oldAttachmentDownloadTask;
  }

  QString toString() const override;

 private:
  AttachmentDownloadTask m_attachmentDownloadTask;
  // The state before the write; storage already holds the new one when the event is raised.
  AttachmentDownloadTask m_oldAttachmentDownloadTask;
};
