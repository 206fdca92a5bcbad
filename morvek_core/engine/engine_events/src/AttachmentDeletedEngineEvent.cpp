/*
 * Builds the event from two ids of the same type, so swapped arguments would still compile.
 */
#include "AttachmentDeletedEngineEvent.h"

AttachmentDeletedEngineEvent::AttachmentDeletedEngineEvent(qint64 attachmentId,
                                                           qint64 textMessageId)
    : EngineEvent(EngineEventType::AttachmentDeletedEngineEvent),
      m_attachmentId(attachmentId),
      m_textMessageId(textMessageId) {}
