#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "Attachment.h"
#include "core/Response.h"
#include "core/ResponseError.h"

namespace client_server_protocol {

// [Int32 m_requestId, ByteArray m_error, ByteArray m_attachment]: the created attachment in its
// one-attachment form; an empty form is the null attachment, which means nothing was created.
class CreateAttachmentResponse : public Response {
 public:
  CreateAttachmentResponse();
  // No error; the attachment may be null.
  CreateAttachmentResponse(qint32 requestId, const Attachment &attachment);
  // The answer of a creation whose write was not stored carries an error as well.
  CreateAttachmentResponse(qint32 requestId, const ResponseError &error,
                           const Attachment &attachment);

  static CreateAttachmentResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  const Attachment &attachment() const { return m_attachment; }

  bool operator==(const CreateAttachmentResponse &other) const = default;

 private:
  Attachment m_attachment;
};

}  // namespace client_server_protocol
