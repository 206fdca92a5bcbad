#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "AttachmentState.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int64 m_attachmentId, Int8 m_attachmentState]. A number that is no state
// reads as Initial (logged by AttachmentState); the request is still read.
class UpdateAttachmentStateRequest : public Request {
 public:
  // The null request: state Initial.
  UpdateAttachmentStateRequest();
  UpdateAttachmentStateRequest(qint32 requestId, qint64 attachmentId,
                               AttachmentState attachmentState);

  static UpdateAttachmentStateRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 attachmentId() const { return m_attachmentId; }
  AttachmentState attachmentState() const { return m_attachmentState; }

  bool operator==(const UpdateAttachmentStateRequest &other) const = default;

 private:
  qint64 m_attachmentId = 0;
  AttachmentState m_attachmentState = AttachmentState::Initial;
};

}  // namespace client_server_protocol
