#pragma once

#include <QByteArray>
#include <QString>

#include "Attachment.h"
#include "AttachmentProperties.h"
#include "AttachmentState.h"

class Engine;

namespace network_message_processor_impl {

// The fields of a stored attachment that handlers change; ids and creation time never change.
struct AttachmentRewrite {
  explicit AttachmentRewrite(const Attachment &stored)
      : m_stored(stored),
        m_attachmentState(stored.attachmentState()),
        m_fileName(stored.fileName()),
        m_fileChecksum(stored.fileChecksum()),
        m_properties(stored.properties()) {}

  // The stored attachment with the changed fields, modified now, through the engine (which
  // raises the update event).
  void store(Engine *engine) const;

  const Attachment m_stored;
  AttachmentState m_attachmentState;
  QString m_fileName;
  QByteArray m_fileChecksum;
  AttachmentProperties m_properties;
};

}  // namespace network_message_processor_impl
