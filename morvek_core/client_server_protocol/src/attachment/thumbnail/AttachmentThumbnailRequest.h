#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int64 m_attachmentId]
class AttachmentThumbnailRequest : public Request {
 public:
  AttachmentThumbnailRequest();
  AttachmentThumbnailRequest(qint32 requestId, qint64 attachmentId);

  static AttachmentThumbnailRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 attachmentId() const { return m_attachmentId; }

  bool operator==(const AttachmentThumbnailRequest &other) const = default;

 private:
  qint64 m_attachmentId = 0;
};

}  // namespace client_server_protocol
