#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/NetworkMessage.h"

namespace client_server_protocol {

// [Int64 m_attachmentId, Int64 m_numberOfBytesDone]: the bytes of the file stored, or
// hashed while the server verifies the checksum, so far.
class AttachmentUploadProgressEvent : public NetworkMessage {
 public:
  AttachmentUploadProgressEvent();
  AttachmentUploadProgressEvent(qint64 attachmentId, qint64 numberOfBytesDone);

  static AttachmentUploadProgressEvent fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 attachmentId() const { return m_attachmentId; }
  qint64 numberOfBytesDone() const { return m_numberOfBytesDone; }

  bool operator==(const AttachmentUploadProgressEvent &other) const = default;

 private:
  qint64 m_attachmentId = 0;
  qint64 m_numberOfBytesDone = 0;
};

}  // namespace client_server_protocol
