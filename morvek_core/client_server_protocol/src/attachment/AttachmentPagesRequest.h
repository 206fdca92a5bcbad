#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int64 m_roomId, Int32 m_attachmentsPerPage]: the page list of one room. The page
// size is read only from a list of exactly three items, else 10.
class AttachmentPagesRequest : public Request {
 public:
  AttachmentPagesRequest();
  AttachmentPagesRequest(qint32 requestId, qint64 roomId, qint32 attachmentsPerPage);

  static AttachmentPagesRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 roomId() const { return m_roomId; }
  qint32 attachmentsPerPage() const { return m_attachmentsPerPage; }

  bool operator==(const AttachmentPagesRequest &other) const = default;

 private:
  qint64 m_roomId = 0;
  qint32 m_attachmentsPerPage = 0;
};

}  // namespace client_server_protocol
