#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Response.h"
#include "core/ResponseError.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int64 m_attachmentId, Bool m_isFileExistOnServer,
//  Int64 m_uploadedPartSize]; no error item. The size is the bytes stored so far.
class AttachmentFileInfoResponse : public Response {
 public:
  AttachmentFileInfoResponse();
  AttachmentFileInfoResponse(qint32 requestId, qint64 attachmentId, bool isFileExistOnServer,
                             qint64 uploadedPartSize);

  static AttachmentFileInfoResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 attachmentId() const { return m_attachmentId; }
  bool isFileExistOnServer() const { return m_isFileExistOnServer; }
  qint64 uploadedPartSize() const { return m_uploadedPartSize; }

  bool operator==(const AttachmentFileInfoResponse &other) const = default;

 private:
  qint64 m_attachmentId = 0;
  bool m_isFileExistOnServer = false;
  qint64 m_uploadedPartSize = 0;
};

}  // namespace client_server_protocol
