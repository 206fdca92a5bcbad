/*
 * Declares the event that tells of a deleted attachment by its id.
 */
#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/NetworkMessage.h"

namespace client_server_protocol {

// [Int64 m_attachmentId]
class AttachmentDeletedEvent : public NetworkMessage {
 public:
  AttachmentDeletedEvent();
  // Explicit, so a bare id can't silently turn into an event.
  explicit AttachmentDeletedEvent(qint64 attachmentId);

  static AttachmentDeletedEvent fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 attachmentId() const { return m_attachmentId; }

  // The defaulted comparison covers the base class part as well as the id.
  bool operator==(const AttachmentDeletedEvent &other) const = default;

 private:
  qint64 m_attachmentId = 0;
};

}  // namespace client_server_protocol
