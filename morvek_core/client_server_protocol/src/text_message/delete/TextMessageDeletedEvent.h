#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/NetworkMessage.h"

namespace client_server_protocol {

// [Int64 m_textMessageId]: a message of one of the receiver's rooms was deleted.
class TextMessageDeletedEvent : public NetworkMessage {
 public:
  // The null event: text message id -1.
  TextMessageDeletedEvent();
  explicit TextMessageDeletedEvent(qint64 textMessageId);

  static TextMessageDeletedEvent fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 textMessageId() const { return m_textMessageId; }

  bool operator==(const TextMessageDeletedEvent &other) const = default;

 private:
  qint64 m_textMessageId = -1;
};

}  // namespace client_server_protocol
