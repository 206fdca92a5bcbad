#pragma once

#include <QString>

#include "ArgList.h"
#include "TextMessage.h"
#include "core/NetworkMessage.h"

namespace client_server_protocol {

// [ByteArray m_textMessage, ByteArray always empty]: a message of one of the
// receiver's rooms changed; it travels whole, as it is now, in the one-message form.
class TextMessageChangedEvent : public NetworkMessage {
 public:
  // The null event holds the null message.
  TextMessageChangedEvent();
  explicit TextMessageChangedEvent(const TextMessage &textMessage);

  // Reads item 0 only, so a list of one item will do.
  static TextMessageChangedEvent fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  const TextMessage &textMessage() const { return m_textMessage; }

  bool operator==(const TextMessageChangedEvent &other) const = default;

 private:
  TextMessage m_textMessage;
};

}  // namespace client_server_protocol
