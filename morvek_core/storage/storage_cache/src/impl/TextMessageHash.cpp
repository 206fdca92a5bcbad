#include "impl/TextMessageHash.h"

#include "TextMessageDao.h"
#include "TextMessageSet.h"

namespace storage_cache_impl {

TextMessageHash::TextMessageHash(TextMessageDao *dao) : m_dao(dao), m_cache(kCapacity) {}

TextMessage TextMessageHash::textMessage(qint64 textMessageId) {
  return m_cache.get(textMessageId,
                     [this](qint64 id) { return m_dao->selectTextMessageByTextMessageId(id); });
}

QList<TextMessage> TextMessageHash::textMessages(const QList<qint64> &textMessageIds) {
  return m_cache.getMany(
      textMessageIds, [this](const QList<qint64> &ids) {
        return m_dao->selectTextMessagesByTextMessageIds(ids);
      },
      [](const TextMessage &textMessage) { return textMessage.textMessageId(); });
}

void TextMessageHash::remove(qint64 textMessageId) { m_cache.remove(textMessageId); }

void TextMessageHash::clear() { m_cache.clear(); }

}  // namespace storage_cache_impl
