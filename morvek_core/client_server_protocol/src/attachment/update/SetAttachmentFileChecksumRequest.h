#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int64 m_attachmentId, ByteArray m_attachmentFileChecksum]: the raw
// SHA-1 digest of the whole file as the client computed it.
class SetAttachmentFileChecksumRequest : public Request {
 public:
  SetAttachmentFileChecksumRequest();
  SetAttachmentFileChecksumRequest(qint32 requestId, qint64 attachmentId,
                                   const QByteArray &attachmentFileChecksum);

  static SetAttachmentFileChecksumRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  // Shows the checksum as lower-case hex.
  QString toString() const override;

  qint64 attachmentId() const { return m_attachmentId; }
  const QByteArray &attachmentFileChecksum() const { return m_attachmentFileChecksum; }

  bool operator==(const SetAttachmentFileChecksumRequest &other) const = default;

 private:
  qint64 m_attachmentId = 0;
  QByteArray m_attachmentFileChecksum;
};

}  // namespace client_server_protocol
