#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int32 m_attachmentsPerPage]: one summary checksum for each room of the user, over
// pages of that many pairs. The page size is read only from a list of exactly two items, else 10.
class AttachmentSummaryChecksumsRequest : public Request {
 public:
  AttachmentSummaryChecksumsRequest();
  AttachmentSummaryChecksumsRequest(qint32 requestId, qint32 attachmentsPerPage);

  static AttachmentSummaryChecksumsRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint32 attachmentsPerPage() const { return m_attachmentsPerPage; }

  bool operator==(const AttachmentSummaryChecksumsRequest &other) const = default;

 private:
  qint32 m_attachmentsPerPage = 0;
};

}  // namespace client_server_protocol
