/*
 * Keeps a list of messages sorted by id by handing each change to the sorted_by_id helpers. A
 * lookup or insert may rely on that order, so the list must not be changed in another way.
 */
#include "TextMessageSet.h"

#include "StringUtil.h"
#include "impl/SortedById.h"

namespace {
// Both helper calls must use this same key.
qint64 idOf(const TextMessage &textMessage) { return textMessage.textMessageId(); }
}  // namespace

TextMessageSet::TextMessageSet(const TextMessage &textMessage) : m_textMessages{textMessage} {}

TextMessageSet::TextMessageSet(const QList<TextMessage> &textMessages)
    : m_textMessages(textMessages) {
  // Works on the member's own copy; the caller's list keeps its order.
  sorted_by_id::sortAndKeepFirstOfEachId(m_textMessages, idOf);
}

void TextMessageSet::insert(const TextMessage &textMessage) {
  sorted_by_id::insert(m_textMessages, textMessage, idOf);
}

QString TextMessageSet::toString() const {
  QString text =
      StringUtil::shortClassNameFromFullMethodName(QStringLiteral("TextMessageSet::toString")) +
      QLatin1Char('[');
  for (qsizetype i = 0; i < m_textMessages.size(); ++i) {
    if (i > 0) {
      text += QStringLiteral(", ");
    }
    text += m_textMessages.at(i).toString();
  }
  text += QLatin1Char(']');
  return text;
}
