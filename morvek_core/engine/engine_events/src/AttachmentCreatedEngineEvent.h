/*
 * Carries its own copy of the attachment plus a flag; toString() is not overridden, so the text is
 * AttachmentCreatedEngineEvent[] without payload.
 */
#pragma once

#include "Attachment.h"
#include "EngineEvent.h"

// An attachment record was stored.
class AttachmentCreatedEngineEvent : public EngineEvent {
 public:
  AttachmentCreatedEngineEvent(const Attachment &attachment, bool isNewlyCreated);

  const Attachment &attachment() const { return m_attachment; }
  bool isNewlyCreated() const { return m_isNewlyCreated; }

 private:
  Attachment m_attachment;
  bool m_isNewlyCreated;
};
