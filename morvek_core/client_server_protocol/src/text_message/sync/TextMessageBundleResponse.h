#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "AttachmentSet.h"
#include "TextMessageSet.h"
#include "core/Response.h"

namespace client_server_protocol {

// [Int32 m_requestId, ByteArray m_textMessages, ByteArray m_attachments]; no error item. A set
// that does not decode gives the null response after the serializer's own line only.
class TextMessageBundleResponse : public Response {
 public:
  TextMessageBundleResponse();
  TextMessageBundleResponse(qint32 requestId, const TextMessageSet &textMessages,
                            const AttachmentSet &attachments);

  static TextMessageBundleResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  const TextMessageSet &textMessages() const { return m_textMessages; }
  const AttachmentSet &attachments() const { return m_attachments; }

  bool operator==(const TextMessageBundleResponse &other) const = default;

 private:
  TextMessageSet m_textMessages;
  AttachmentSet m_attachments;
};

}  // namespace client_server_protocol
