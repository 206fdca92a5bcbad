#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int64 m_attachmentId, Int64 m_chunkOffset, ByteArray m_chunkData]:
// one chunk of the file and the offset at which it belongs.
class AppendAttachmentChunkRequest : public Request {
 public:
  AppendAttachmentChunkRequest();
  AppendAttachmentChunkRequest(qint32 requestId, qint64 attachmentId, qint64 chunkOffset,
                               const QByteArray &chunkData);

  static AppendAttachmentChunkRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  // Shows the chunk by its size.
  QString toString() const override;

  qint64 attachmentId() const { return m_attachmentId; }
  qint64 chunkOffset() const { return m_chunkOffset; }
  const QByteArray &chunkData() const { return m_chunkData; }

  bool operator==(const AppendAttachmentChunkRequest &other) const = default;

 private:
  qint64 m_attachmentId = 0;
  qint64 m_chunkOffset = 0;
  QByteArray m_chunkData;
};

}  // namespace client_server_protocol
