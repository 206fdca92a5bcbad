#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "EntityIdRange.h"
#include "EntityIdToLastModifiedMap.h"
#include "core/Response.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int64 m_roomId, Int64 first id, Int64 last id,
//  ByteArray m_attachmentIdToLastModifiedMap]: the pairs in the requested range as 16-byte little-endian
// records; no error item.
class AttachmentIdToLastModifiedResponse : public Response {
 public:
  AttachmentIdToLastModifiedResponse();
  AttachmentIdToLastModifiedResponse(qint32 requestId, qint64 roomId,
      const EntityIdRange &requestedAttachmentIdRange,
      const EntityIdToLastModifiedMap &attachmentIdToLastModifiedMap);

  static AttachmentIdToLastModifiedResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 roomId() const { return m_roomId; }
  const EntityIdRange &requestedAttachmentIdRange() const { return m_requestedAttachmentIdRange; }
  const EntityIdToLastModifiedMap &attachmentIdToLastModifiedMap() const {
    return m_attachmentIdToLastModifiedMap;
  }

  bool operator==(const AttachmentIdToLastModifiedResponse &other) const = default;

 private:
  qint64 m_roomId = 0;
  EntityIdRange m_requestedAttachmentIdRange;
  EntityIdToLastModifiedMap m_attachmentIdToLastModifiedMap;
};

}  // namespace client_server_protocol
