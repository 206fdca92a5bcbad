/*
 * Builds the event for a removed download task and renders that task as text.
 */
#include "AttachmentDownloadTaskDeletedEngineEvent.h"

#include "ToStringBuilder.h"

AttachmentDownloadTaskDeletedEngineEvent::AttachmentDownloadTaskDeletedEngineEvent(
    const AttachmentDownloadTask &deletedAttachmentDownloadTask)
    : EngineEvent(EngineEventType::AttachmentDownloadTaskDeletedEngineEvent),
      m_deletedAttachmentDownloadTask(deletedAttachmentDownloadTask) {}

// The task's text comes from the event's own copy, so it can still be produced after the stored
// record is gone.
QString AttachmentDownloadTaskDeletedEngineEvent::toString() const {
  ToStringBuilder builder(QStringLiteral("AttachmentDownloadTaskDeletedEngineEvent"));
  builder.add(QStringLiteral("m_deletedAttachmentDownloadTask.toString()"),
              m_deletedAttachmentDownloadTask.toString());
  return builder.toString();
}
