/*
 * Builds the event that holds an upload task before and after a change, and renders both states as
 * text.
 */
#include "AttachmentUploadTaskUpdatedEngineEvent.h"

#include "ToStringBuilder.h"

// The new state comes first and the old one second; both have the same type, so the compiler would
// not notice a swap.
AttachmentUploadTaskUpdatedEngineEvent::AttachmentUploadTaskUpdatedEngineEvent(
    const AttachmentUploadTask &attachmentUploadTask,
    const AttachmentUploadTask &oldAttachmentUploadTask)
    : EngineEvent(EngineEventType::AttachmentUploadTaskUpdatedEngineEvent),
      m_attachmentUploadTask(attachmentUploadTask),
      m_oldAttachmentUploadTask(oldAttachmentUploadTask) {}

QString AttachmentUploadTaskUpdatedEngineEvent::toString() const {
  ToStringBuilder builder(QStringLiteral("AttachmentUploadTaskUpdatedEngineEvent"));
  builder.add(QStringLiteral("m_attachmentUploadTask.toString()"),
              m_attachmentUploadTask.toString());
  builder.add(QStringLiteral("m_oldAttachmentUploadTask.toString()"),
              m_oldAttachmentUploadTask.toString());
  return builder.toString();
}
