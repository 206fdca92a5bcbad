#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "FlatSet.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId, ByteArray m_attachmentIds]: the attachment records of a set of ids, the ids as
// 8-byte little-endian records. Reading ignores a remainder shorter than a record.
class AttachmentsRequest : public Request {
 public:
  AttachmentsRequest();
  AttachmentsRequest(qint32 requestId, const FlatSet<qint64> &attachmentIds);

  static AttachmentsRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  const FlatSet<qint64> &attachmentIds() const { return m_attachmentIds; }

  bool operator==(const AttachmentsRequest &other) const = default;

 private:
  FlatSet<qint64> m_attachmentIds;
};

}  // namespace client_server_protocol
