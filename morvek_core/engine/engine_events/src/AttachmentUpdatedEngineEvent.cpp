/*
 * Builds the event from the new and then the old attachment; swapping the two would still compile.
 */
#include "AttachmentUpdatedEngineEvent.h"

AttachmentUpdatedEngineEvent::AttachmentUpdatedEngineEvent(const Attachment &attachment,
                                                           const Attachment &oldAttachment)
    : EngineEvent(EngineEventType::AttachmentUpdatedEngineEvent),
      m_attachment(attachment),
      m_oldAttachment(oldAttachment) {}
