#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "EntityPageList.h"
#include "core/Response.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int64 m_roomId, ByteArray m_attachmentPages]: the room's pages in ascending id
// order; no error item. Built on a worker thread and handed whole to the main thread.
class AttachmentPagesResponse : public Response {
 public:
  // The null response: room -1, no pages.
  AttachmentPagesResponse();
  AttachmentPagesResponse(qint32 requestId, qint64 roomId, const EntityPageList &attachmentPages);

  static AttachmentPagesResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 roomId() const { return m_roomId; }
  const EntityPageList &attachmentPages() const { return m_attachmentPages; }

  bool operator==(const AttachmentPagesResponse &other) const = default;

 private:
  qint64 m_roomId = -1;
  EntityPageList m_attachmentPages;
};

}  // namespace client_server_protocol
