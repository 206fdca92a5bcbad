#pragma once

#include <QByteArray>

#include "Attachment.h"
#include "AttachmentSet.h"

// In the namespace of the message classes, which carry these forms.
namespace client_server_protocol {

class AttachmentSerializer {
 public:
  static QByteArray toByteArray(const Attachment &attachment);
  static bool fromByteArray(const QByteArray &bytes, Attachment *attachment);
  static QByteArray toByteArray(const AttachmentSet &attachments);
  static bool fromByteArray(const QByteArray &bytes, AttachmentSet *attachments);
};

}  // namespace client_server_protocol
