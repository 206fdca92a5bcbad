#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "AttachmentSet.h"
#include "core/Response.h"

namespace client_server_protocol {

// [Int32 m_requestId, ByteArray m_attachments]: the records of the asked ids that exist; no
// error item.
class AttachmentsResponse : public Response {
 public:
  AttachmentsResponse();
  AttachmentsResponse(qint32 requestId, const AttachmentSet &attachments);

  static AttachmentsResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  const AttachmentSet &attachments() const { return m_attachments; }

  bool operator==(const AttachmentsResponse &other) const = default;

 private:
  AttachmentSet m_attachments;
};

}  // namespace client_server_protocol
