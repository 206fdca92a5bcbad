#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int64 m_attachmentId, Int64 m_dataChunkOffset,
//  Int32 m_dataChunkLength]: at most that many bytes of the file from the offset on. A
// missing length reads as kDefaultDataChunkLength; the length read is not checked here.
class AttachmentChunkRequest : public Request {
 public:
  // The length that a request without one asks for.
  static constexpr qint32 kDefaultDataChunkLength = 1024000;

  // The null request: length 0, not the default.
  AttachmentChunkRequest();
  AttachmentChunkRequest(qint32 requestId, qint64 attachmentId, qint64 dataChunkOffset,
                         qint32 dataChunkLength);

  static AttachmentChunkRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 attachmentId() const { return m_attachmentId; }
  qint64 dataChunkOffset() const { return m_dataChunkOffset; }
  qint32 dataChunkLength() const { return m_dataChunkLength; }

  bool operator==(const AttachmentChunkRequest &other) const = default;

 private:
  qint64 m_attachmentId = 0;
  qint64 m_dataChunkOffset = 0;
  qint32 m_dataChunkLength = 0;
};

}  // namespace client_server_protocol
