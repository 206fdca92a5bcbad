#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/NetworkMessage.h"

namespace client_server_protocol {

// [Int64 m_userId, Int64 m_roomId, Bool m_isTyping, Int64 m_editingTextMessageId,
//  Int64 m_additionalId]; the last two are optional (at-least test), -1 when missing.
class TypingStateBroadcast : public NetworkMessage {
 public:
  TypingStateBroadcast();
  TypingStateBroadcast(qint64 userId, qint64 roomId, bool isTyping, qint64 editingTextMessageId,
                       qint64 additionalId);

  static TypingStateBroadcast fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 userId() const { return m_userId; }
  qint64 roomId() const { return m_roomId; }
  bool isTyping() const { return m_isTyping; }
  qint64 editingTextMessageId() const { return m_editingTextMessageId; }
  // Passed on unused.
  qint64 additionalId() const { return m_additionalId; }

  bool operator==(const TypingStateBroadcast &other) const = default;

 private:
  qint64 m_userId = 0;
  qint64 m_roomId = 0;
  bool m_isTyping = false;
  qint64 m_editingTextMessageId = -1;
  qint64 m_additionalId = 0;
};

}  // namespace client_server_protocol
