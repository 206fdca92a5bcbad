/*
 * Encodes text messages as positional items and decodes them, singly or as a set in which each
 * message is a nested form. The set writer can stop early to respect a byte limit and report how
 * many messages it took, which lets a caller send the remainder separately. Writer and reader must
 * agree on item order and integer widths.
 */
#include "impl/TextMessageSerializer.h"

#include "impl/EntityForms.h"

namespace client_server_protocol {

using client_server_protocol_impl::readElementForms;
using client_server_protocol_impl::readEntityForm;

QByteArray TextMessageSerializer::toByteArray(const TextMessage &textMessage) {
  if (textMessage.isNull()) {
    return {};
  }
  ArgList args;
  args.addInt64(textMessage.textMessageId());
  args.addInt64(textMessage.userId());
  args.addInt64(textMessage.roomId());
  args.addInt64(textMessage.parentTextMessageId());
  // Two bytes for the message type but one for the markup type below; the reader uses the same
  // widths.
  args.addInt16(static_cast<qint16>(textMessage.textMessageType().toInt()));
  args.addInt8(static_cast<qint8>(textMessage.textMarkupType().toInt()));
  args.addString(textMessage.text());
  args.addByteArray(textMessage.properties().toByteArray());
  args.addInt64(textMessage.createdUtcMillis());
  args.addInt64(textMessage.lastModifiedUtcMillis());
  return args.toByteArray();
}

bool TextMessageSerializer::fromByteArray(const QByteArray &bytes, TextMessage *textMessage) {
  return readEntityForm(bytes, textMessage, [](ArgReader &r) {
    const qint64 textMessageId = r.readInt64();
    const qint64 userId = r.readInt64();
    const qint64 roomId = r.readInt64();
    const qint64 parentTextMessageId = r.readInt64();
    const qint16 textMessageType = r.readInt16();
    const qint8 textMarkupType = r.readInt8();
    const QString text = r.readString();
    const QByteArray properties = r.readByteArray();
    const qint64 created = r.readInt64();
    const qint64 lastModified = r.readInt64();
    if (r.hasError()) {
      return TextMessage();
    }
    return TextMessage(textMessageId, userId, roomId, parentTextMessageId,
                       TextMessageType::fromInt(textMessageType),
                       TextMarkupType::fromInt(textMarkupType), text,
                       TextMessageProperties::fromByteArray(properties), created, lastModified);
  });
}

// Appends messages in set order and measures the whole form after each one. If the form measures
// 40, 80 and 120 bytes after one, two and three messages and the limit is 100, the third is taken
// back and *writtenCount becomes 2. When even the first message is too large, the result is the
// form of an empty list and the count is 0.
QByteArray TextMessageSerializer::toByteArray(const TextMessageSet &textMessages, int maxByteCount,
                                              int *writtenCount) {
  // Assumes that everything fits; the loop overwrites this only when it stops early.
  if (writtenCount != nullptr) {
    *writtenCount = static_cast<int>(textMessages.size());
  }
  ArgList args;
  int count = 0;
  for (const TextMessage &textMessage : textMessages) {
    args.addByteArray(toByteArray(textMessage));
    // ArgList has no size accessor; the temporary shares the bytes and is dropped at once, so
    // the next append does not detach. Keeping it would copy the list on every append.
    if (args.toByteArray().size() > maxByteCount) {
      // The limit is tested after appending, so the list's own overhead is counted too, and the
      // message that crossed it has to come off again.
      args.removeLast();
      if (writtenCount != nullptr) {
        *writtenCount = count;
      }
      // Stopping here keeps the result a prefix: a shorter message further on is not tried even if
      // it would fit.
      break;
    }
    ++count;
  }
  return args.toByteArray();
}

bool TextMessageSerializer::fromByteArray(const QByteArray &bytes, TextMessageSet *textMessages) {
  QList<TextMessage> list;
  if (!readElementForms<TextMessage>(bytes, &list, &TextMessageSerializer::fromByteArray)) {
    return false;
  }
  *textMessages = TextMessageSet(list);
  return true;
}

}  // namespace client_server_protocol
