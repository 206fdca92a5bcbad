/*
 * Builds the event for a removed upload task and renders that task as text.
 */
#include "AttachmentUploadTaskDeletedEngineEvent.h"

#include "ToStringBuilder.h"

AttachmentUploadTaskDeletedEngineEvent::AttachmentUploadTaskDeletedEngineEvent(
    const AttachmentUploadTask &deletedAttachmentUploadTask)
    : EngineEvent(EngineEventType::AttachmentUploadTaskDeletedEngineEvent),
      m_deletedAttachmentUploadTask(deletedAttachmentUploadTask) {}

// Works on the event's own copy of the task, so it needs no stored record, which is already gone.
QString AttachmentUploadTaskDeletedEngineEvent::toString() const {
  ToStringBuilder builder(QStringLiteral("AttachmentUploadTaskDeletedEngineEvent"));
  builder.add(QStringLiteral("m_deletedAttachmentUploadTask.toString()"),
              m_deletedAttachmentUploadTask.toString());
  return builder.toString();
}
