#include "impl/TextMessageHash.h"

#include "TextMessageDao.h"

namespace storage_cache_impl {

TextMessageHash::TextMessageHash(TextMessageDao *dao) : m_dao(dao), m_cache(kCapacity) {}

TextMessage TextMessageHash::textMessage(qint64 textMessageId) {
  return m_cache.get(textMessageId,
                     [this](qint64 id) { return m_dao->selectTextMessageByTextMessageId(id); });
}

void TextMessageHash::remove(qint64 textMessageId) { m_cache.remove(textMessageId); }

void TextMessageHash::clear() { m_cache.clear(); }

}  // namespace storage_cache_impl
