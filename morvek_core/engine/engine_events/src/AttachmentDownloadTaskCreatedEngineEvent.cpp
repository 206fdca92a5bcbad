/*
 * Builds the event that pairs a stored download task with its attachment, and renders both as
 * text.
 */
#include "AttachmentDownloadTaskCreatedEngineEvent.h"

#include "ToStringBuilder.h"

AttachmentDownloadTaskCreatedEngineEvent::AttachmentDownloadTaskCreatedEngineEvent(
    const AttachmentDownloadTask &attachmentDownloadTask, const Attachment &attachment)
    : EngineEvent(EngineEventType::AttachmentDownloadTaskCreatedEngineEvent),
      m_attachmentDownloadTask(attachmentDownloadTask),
      m_attachment(attachment) {}

// Replaces the base text, which shows just the type name, with the nested texts of both members;
// the labels spell out the expressions.
QString AttachmentDownloadTaskCreatedEngineEvent::toString() const {
  ToStringBuilder builder(QStringLiteral("AttachmentDownloadTaskCreatedEngineEvent"));
  builder.add(QStringLiteral("m_attachmentDownloadTask.toString()"),
              m_attachmentDownloadTask.toString());
  builder.add(QStringLiteral("m_attachment.toString()"), m_attachment.toString());
  return builder.toString();
}
