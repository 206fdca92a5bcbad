#pragma once

#include <QString>

#include "ArgList.h"
#include "Attachment.h"
#include "core/NetworkMessage.h"

namespace client_server_protocol {

// [ByteArray m_attachment]: the whole changed attachment in its one-attachment form. An empty
// form reads as a non-null event holding the null attachment.
class AttachmentChangedEvent : public NetworkMessage {
 public:
  AttachmentChangedEvent();
  explicit AttachmentChangedEvent(const Attachment &attachment);

  static AttachmentChangedEvent fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  const Attachment &attachment() const { return m_attachment; }

  bool operator==(const AttachmentChangedEvent &other) const = default;

 private:
  Attachment m_attachment;
};

}  // namespace client_server_protocol
