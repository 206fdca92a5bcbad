/*
 * Keeps the whole removed task rather than its id, since the record can no longer be read from
 * storage by then.
 */
#pragma once

#include "AttachmentUploadTask.h"
#include "EngineEvent.h"

// An upload task was removed.
class AttachmentUploadTaskDeletedEngineEvent : public EngineEvent {
 public:
  explicit AttachmentUploadTaskDeletedEngineEvent(
      const AttachmentUploadTask &deletedAttachmentUploadTask);

  const AttachmentUploadTask &deletedAttachmentUploadTask() const {
    return m_deletedAttachmentUploadTask;
  }

  QString toString() const override;

 private:
  AttachmentUploadTask m_deletedAttachmentUploadTask;
};
