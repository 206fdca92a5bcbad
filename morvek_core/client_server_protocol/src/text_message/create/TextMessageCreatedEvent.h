#pragma once

#include <QString>

#include "ArgList.h"
#include "TextMessage.h"
#include "core/NetworkMessage.h"

namespace client_server_protocol {

// [ByteArray m_textMessage, ByteArray always empty]: a message was stored in one of the
// receiver's rooms; it travels whole in the one-message form.
class TextMessageCreatedEvent : public NetworkMessage {
 public:
  // The null event holds the null message.
  TextMessageCreatedEvent();
  explicit TextMessageCreatedEvent(const TextMessage &textMessage);

  // Reads item 0 only, so a list of one item will do.
  static TextMessageCreatedEvent fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  const TextMessage &textMessage() const { return m_textMessage; }

  bool operator==(const TextMessageCreatedEvent &other) const = default;

 private:
  TextMessage m_textMessage;
};

}  // namespace client_server_protocol
