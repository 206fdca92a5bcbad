/*
 * Moves a typing state between its five-item list and a message object. Items carry no names, so
 * fromArgs must read them in the order in which toArgs writes them. A failed read gives a null
 * message, never a half-filled one.
 */
#include "TypingStateBroadcast.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

// The members keep their defaults here: -1 for the edited message but 0 for the additional id,
// unlike the -1 that a short list gives.
TypingStateBroadcast::TypingStateBroadcast()
    : NetworkMessage(NetworkMessageType::TypingStateBroadcast, true) {}

TypingStateBroadcast::TypingStateBroadcast(qint64 userId, qint64 roomId, bool isTyping,
                                           qint64 editingTextMessageId, qint64 additionalId)
    : NetworkMessage(NetworkMessageType::TypingStateBroadcast, false),
      m_userId(userId),
      m_roomId(roomId),
      m_isTyping(isTyping),
      m_editingTextMessageId(editingTextMessageId),
      m_additionalId(additionalId) {}

TypingStateBroadcast TypingStateBroadcast::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint64 userId = reader.read<qint64>();
  const qint64 roomId = reader.read<qint64>();
  const bool isTyping = reader.read<bool>();
  // A list of three items leaves both optional values at -1; a fourth item fills only this one.
  const qint64 editingTextMessageId = reader.readOptional<qint64>(OptionalItemTest::AtLeast, -1);
  const qint64 additionalId = reader.readOptional<qint64>(OptionalItemTest::AtLeast, -1);
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::TypingStateBroadcast, args);
    return TypingStateBroadcast();
  }
  return TypingStateBroadcast(userId, roomId, isTyping, editingTextMessageId, additionalId);
}

ArgList TypingStateBroadcast::toArgs() const {
  ArgList args;
  args.addInt64(m_userId);
  args.addInt64(m_roomId);
  args.addBool(m_isTyping);
  // Both optional items are written even when they are -1, so a message read from three items goes
  // out with five.
  args.addInt64(m_editingTextMessageId);
  args.addInt64(m_additionalId);
  return args;
}

QString TypingStateBroadcast::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("m_userId"), QString::number(m_userId));
  builder.add(QStringLiteral("m_roomId"), QString::number(m_roomId));
  builder.addBool(QStringLiteral("m_isTyping"), m_isTyping);
  builder.add(QStringLiteral("m_editingTextMessageId"), QString::number(m_editingTextMessageId));
  return builder.toString();
}

}  // namespace client_server_protocol
