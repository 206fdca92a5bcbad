#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int64 m_attachmentIdToBeMoved, Int64 m_textMessageIdToMoveInto]
class MoveAttachmentToAnotherTextMessageRequest : public Request {
 public:
  MoveAttachmentToAnotherTextMessageRequest();
  MoveAttachmentToAnotherTextMessageRequest(qint32 requestId, qint64 attachmentIdToBeMoved,
                                            qint64 textMessageIdToMoveInto);

  static MoveAttachmentToAnotherTextMessageRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  // Leaves the request id out.
  QString toString() const override;

  qint64 attachmentIdToBeMoved() const { return m_attachmentIdToBeMoved; }
  qint64 textMessageIdToMoveInto() const { return m_textMessageIdToMoveInto; }

  bool operator==(const MoveAttachmentToAnotherTextMessageRequest &other) const = default;

 private:
  qint64 m_attachmentIdToBeMoved = 0;
  qint64 m_textMessageIdToMoveInto = 0;
};

}  // namespace client_server_protocol
