/*
 * Builds the event that pairs a stored upload task with its attachment, and renders both as text.
 */
#include "AttachmentUploadTaskCreatedEngineEvent.h"

#include "ToStringBuilder.h"

AttachmentUploadTaskCreatedEngineEvent::AttachmentUploadTaskCreatedEngineEvent(
    const AttachmentUploadTask &attachmentUploadTask, const Attachment &attachment)
    : EngineEvent(EngineEventType::AttachmentUploadTaskCreatedEngineEvent),
      m_attachmentUploadTask(attachmentUploadTask),
      m_attachment(attachment) {}

// Nests the text of each member under a label that spells out the call, in place of the base's
// bare type name.
QString AttachmentUploadTaskCreatedEngineEvent::toString() const {
  ToStringBuilder builder(QStringLiteral("AttachmentUploadTaskCreatedEngineEvent"));
  builder.add(QStringLiteral("m_attachmentUploadTask.toString()"),
              m_attachmentUploadTask.toString());
  builder.add(QStringLiteral("m_attachment.toString()"), m_attachment.toString());
  return builder.toString();
}
