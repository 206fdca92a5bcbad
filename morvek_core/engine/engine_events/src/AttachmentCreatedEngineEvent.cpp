/*
 * Builds the attachment-created event: passes the matching type code to the base and copies the
 * attachment and flag.
 */
#include "AttachmentCreatedEngineEvent.h"

AttachmentCreatedEngineEvent::AttachmentCreatedEngineEvent(const Attachment &attachment,
                                                           bool isNewlyCreated)
    : EngineEvent(EngineEventType::AttachmentCreatedEngineEvent),
      m_attachment(attachment),
      m_isNewlyCreated(isNewlyCreated) {}
