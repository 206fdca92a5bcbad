#pragma once

#include <QtGlobal>

#include "EngineEvent.h"

// An attachment record was removed; textMessageId is the message it belonged to. The file on
// disk follows this event.
class AttachmentDeletedEngineEvent : public EngineEvent {
 public:
  AttachmentDeletedEngineEvent(qint64 attachmentId, qint64 textMessageId);

  qint64 attachmentId() const { return m_attachmentId; }
  qint64 textMessageId() const { return m_textMessageId; }

 private:
  qint64 m_attachmentId;
  qint64 m_textMessageId;
};
