#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "TextMessageSet.h"
#include "core/Response.h"

namespace client_server_protocol {

// [Int32 m_requestId, ByteArray m_textMessages, ByteArray (always empty)]; no error item.
// The set is written in ascending id order up to 7549747 bytes, so that the frame stays under
// its limit; what does not fit is left out with a Warning.
class TextMessagesResponse : public Response {
 public:
  static constexpr int kMaxTextMessagesByteCount = 7549747;

  TextMessagesResponse();
  TextMessagesResponse(qint32 requestId, const TextMessageSet &textMessages);

  static TextMessagesResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  const TextMessageSet &textMessages() const { return m_textMessages; }

  bool operator==(const TextMessagesResponse &other) const = default;

 private:
  TextMessageSet m_textMessages;
};

}  // namespace client_server_protocol
