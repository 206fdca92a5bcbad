#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "EntityIdRange.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int64 m_roomId, Int64 first id, Int64 last id]: the (id, last-modified)
// pairs of the room's attachments in the inclusive range. A range read from the wire is never
// null, also when its first id is above its last.
class AttachmentIdToLastModifiedRequest : public Request {
 public:
  AttachmentIdToLastModifiedRequest();
  AttachmentIdToLastModifiedRequest(qint32 requestId, qint64 roomId, const EntityIdRange &attachmentIdRange);

  static AttachmentIdToLastModifiedRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 roomId() const { return m_roomId; }
  const EntityIdRange &attachmentIdRange() const { return m_attachmentIdRange; }

  bool operator==(const AttachmentIdToLastModifiedRequest &other) const = default;

 private:
  qint64 m_roomId = 0;
  EntityIdRange m_attachmentIdRange;
};

}  // namespace client_server_protocol
