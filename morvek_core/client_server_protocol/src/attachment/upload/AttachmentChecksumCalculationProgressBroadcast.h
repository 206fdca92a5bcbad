#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/NetworkMessage.h"

namespace client_server_protocol {

// [Int64 m_attachmentId, Int64 m_numberOfBytesDone]: the bytes of the file that the
// uploading client has hashed so far; relayed unchanged.
class AttachmentChecksumCalculationProgressBroadcast : public NetworkMessage {
 public:
  AttachmentChecksumCalculationProgressBroadcast();
  AttachmentChecksumCalculationProgressBroadcast(qint64 attachmentId, qint64 numberOfBytesDone);

  static AttachmentChecksumCalculationProgressBroadcast fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 attachmentId() const { return m_attachmentId; }
  qint64 numberOfBytesDone() const { return m_numberOfBytesDone; }

  bool operator==(const AttachmentChecksumCalculationProgressBroadcast &other) const = default;

 private:
  qint64 m_attachmentId = 0;
  qint64 m_numberOfBytesDone = 0;
};

}  // namespace client_server_protocol
