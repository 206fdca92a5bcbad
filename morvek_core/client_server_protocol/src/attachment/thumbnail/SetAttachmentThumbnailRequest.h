#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int64 m_attachmentId, ByteArray m_thumbnailImageData]: the image is
// stored and handed back byte for byte, never decoded.
class SetAttachmentThumbnailRequest : public Request {
 public:
  SetAttachmentThumbnailRequest();
  SetAttachmentThumbnailRequest(qint32 requestId, qint64 attachmentId,
                                const QByteArray &thumbnailImageData);

  static SetAttachmentThumbnailRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  // Shows the image by its length.
  QString toString() const override;

  qint64 attachmentId() const { return m_attachmentId; }
  const QByteArray &thumbnailImageData() const { return m_thumbnailImageData; }

  bool operator==(const SetAttachmentThumbnailRequest &other) const = default;

 private:
  qint64 m_attachmentId = 0;
  QByteArray m_thumbnailImageData;
};

}  // namespace client_server_protocol
