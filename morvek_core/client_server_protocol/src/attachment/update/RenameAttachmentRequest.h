#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int64 m_attachmentId, String m_attachmentFileName]
class RenameAttachmentRequest : public Request {
 public:
  RenameAttachmentRequest();
  RenameAttachmentRequest(qint32 requestId, qint64 attachmentId, const QString &attachmentFileName);

  static RenameAttachmentRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  // Leaves the request id out.
  QString toString() const override;

  qint64 attachmentId() const { return m_attachmentId; }
  const QString &attachmentFileName() const { return m_attachmentFileName; }

  bool operator==(const RenameAttachmentRequest &other) const = default;

 private:
  qint64 m_attachmentId = 0;
  QString m_attachmentFileName;
};

}  // namespace client_server_protocol
