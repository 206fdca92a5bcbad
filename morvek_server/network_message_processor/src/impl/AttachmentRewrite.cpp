/*
 * Builds a full replacement attachment from the kept original and the edited fields and hands it
 * to the attachment engine as an update.
 */
#include "impl/AttachmentRewrite.h"

#include "AttachmentEngine.h"
#include "Engine.h"
#include "UtcClock.h"

namespace network_message_processor_impl {

void AttachmentRewrite::store(Engine *engine) const {
  // The file size also comes from the original, so a rewrite cannot alter it.
  engine->attachmentEngine()->updateAttachment(
      Attachment(m_stored.attachmentId(), m_stored.textMessageId(), m_stored.roomId(),
                 m_attachmentState, m_fileName, m_stored.fileSize(), m_fileChecksum, m_properties,
                 m_stored.createdUtcMillis(), currentUtcMillis()));
}

}  // namespace network_message_processor_impl
