#pragma once

#include <QMetaType>
#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "attachment/upload/AppendAttachmentChunkError.h"
#include "core/Response.h"

namespace client_server_protocol {

// [Int32 m_requestId, ByteArray (always empty), Int64 m_attachmentId, Int8 m_error]: the outcome
// travels in the code alone, so error() is always no error. The code is read when present, else
// NoError; the second item is read as a ByteArray and ignored.
//
// The attachment file storage hands it back by value as a queued signal argument, hence the
// default constructor and the meta-type.
class AppendAttachmentChunkResponse : public Response {
 public:
  AppendAttachmentChunkResponse();
  AppendAttachmentChunkResponse(qint32 requestId, qint64 attachmentId,
                                AppendAttachmentChunkError error);

  static AppendAttachmentChunkResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 attachmentId() const { return m_attachmentId; }
  // Not error(), which is the base's ResponseError.
  AppendAttachmentChunkError appendAttachmentChunkError() const { return m_error; }

  bool operator==(const AppendAttachmentChunkResponse &other) const = default;

 private:
  qint64 m_attachmentId = 0;
  AppendAttachmentChunkError m_error = AppendAttachmentChunkError::NoError;
};

}  // namespace client_server_protocol

Q_DECLARE_METATYPE(client_server_protocol::AppendAttachmentChunkResponse)
