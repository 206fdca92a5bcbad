#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Response.h"
#include "core/ResponseError.h"

namespace client_server_protocol {

// [Int32 m_requestId, ByteArray m_error, Int64 m_attachmentId, Int64 m_offset,
//  ByteArray m_data]: the bytes read from the requested offset on; empty with an error.
class AttachmentChunkResponse : public Response {
 public:
  AttachmentChunkResponse();
  AttachmentChunkResponse(qint32 requestId, const ResponseError &error, qint64 attachmentId,
                          qint64 offset, const QByteArray &data);

  static AttachmentChunkResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  // Shows the data by its size.
  QString toString() const override;

  qint64 attachmentId() const { return m_attachmentId; }
  qint64 offset() const { return m_offset; }
  const QByteArray &data() const { return m_data; }

  bool operator==(const AttachmentChunkResponse &other) const = default;

 private:
  qint64 m_attachmentId = 0;
  qint64 m_offset = 0;
  QByteArray m_data;
};

}  // namespace client_server_protocol
