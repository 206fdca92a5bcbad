#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Response.h"
#include "core/ResponseError.h"

namespace client_server_protocol {

// [Int32 m_requestId, ByteArray m_error, Int64 m_attachmentId,
//  ByteArray m_thumbnailImageData]: the stored image bytes; empty with an error.
class AttachmentThumbnailResponse : public Response {
 public:
  AttachmentThumbnailResponse();
  AttachmentThumbnailResponse(qint32 requestId, const ResponseError &error, qint64 attachmentId,
                              const QByteArray &thumbnailImageData);

  static AttachmentThumbnailResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  // Shows the image by its length.
  QString toString() const override;

  qint64 attachmentId() const { return m_attachmentId; }
  const QByteArray &thumbnailImageData() const { return m_thumbnailImageData; }

  bool operator==(const AttachmentThumbnailResponse &other) const = default;

 private:
  qint64 m_attachmentId = 0;
  QByteArray m_thumbnailImageData;
};

}  // namespace client_server_protocol
