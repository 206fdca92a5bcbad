/*
 * Keeps the whole removed task rather than its id, because a handler can no longer read it from
 * storage once the event arrives.
 */
#pragma once

#include "AttachmentDownloadTask.h"
#include "EngineEvent.h"

// A download task was removed.
class AttachmentDownloadTaskDeletedEngineEvent : public EngineEvent {
 public:
  explicit AttachmentDownloadTaskDeletedEngineEvent(
      const AttachmentDownloadTask &deletedAttachmentDownloadTask);

  const AttachmentDownloadTask &deletedAttachmentDownloadTask() const {
    return m_deletedAttachmentDownloadTask;
  }

  QString toString() const override;

 private:
  AttachmentDownloadTask m_deletedAttachmentDownloadTask;
};
