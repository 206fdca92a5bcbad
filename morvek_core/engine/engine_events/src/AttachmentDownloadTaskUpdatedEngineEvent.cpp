/*
 * Builds the event that holds a download task before and after a change, and renders both states
 * as text.
 */
#include "AttachmentDownloadTaskUpdatedEngineEvent.h"

#include "ToStringBuilder.h"

// Both parameters have the same type, so swapped arguments compile and would report the change
// backwards; the new state comes first.
AttachmentDownloadTaskUpdatedEngineEvent::AttachmentDownloadTaskUpdatedEngineEvent(
    const AttachmentDownloadTask &attachmentDownloadTask,
    const AttachmentDownloadTask &oldAttachmentDownloadTask)
    : EngineEvent(EngineEventType::AttachmentDownloadTaskUpdatedEngineEvent),
      m_attachmentDownloadTask(attachmentDownloadTask),
      m_oldAttachmentDownloadTask(oldAttachmentDownloadTask) {}

QString AttachmentDownloadTaskUpdatedEngineEvent::toString() const {
  ToStringBuilder builder(QStringLiteral("AttachmentDownloadTaskUpdatedEngineEvent"));
  builder.add(QStringLiteral("m_attachmentDownloadTask.toString()"),
              m_attachmentDownloadTask.toString());
  builder.add(QStringLiteral("m_oldAttachmentDownloadTask.toString()"),
              m_oldAttachmentDownloadTask.toString());
  return builder.toString();
}
