#pragma once

#include <QByteArray>

#include "TextMessage.h"
#include "TextMessageSet.h"

// In the namespace of the message classes, which carry these forms.
namespace client_server_protocol {

class TextMessageSerializer {
 public:
  static QByteArray toByteArray(const TextMessage &textMessage);
  static bool fromByteArray(const QByteArray &bytes, TextMessage *textMessage);
  // The longest prefix of the set whose form fits into maxByteCount bytes; *writtenCount, when
  // given, is the number of messages in it.
  static QByteArray toByteArray(const TextMessageSet &textMessages, int maxByteCount = 2147483647,
                                int *writtenCount = nullptr);
  static bool fromByteArray(const QByteArray &bytes, TextMessageSet *textMessages);
};

}  // namespace client_server_protocol
