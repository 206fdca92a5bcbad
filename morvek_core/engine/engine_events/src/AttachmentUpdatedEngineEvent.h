/*
 * Carries an attachment before and after a change for comparison; without a toString() override
 * its text is AttachmentUpdatedEngineEvent[].
 */
#pragma once

#include "Attachment.h"
#include "EngineEvent.h"

// A stored attachment record changed.
class AttachmentUpdatedEngineEvent : public EngineEvent {
 public:
  AttachmentUpdatedEngineEvent(const Attachment &attachment, const Attachment &oldAttachment);

  const Attachment &attachment() const { return m_attachment; }
  const Attachment &oldAttachment() const { return m_oldAttachment; }

 private:
  Attachment m_attachment;
  Attachment m_oldAttachment;
};
