#pragma once

#include <QList>
#include <QtGlobal>

#include "TextMessage.h"
#include "impl/LruCache.h"

class TextMessageDao;

namespace storage_cache_impl {

// The most recently read text messages by id.
class TextMessageHash {
 public:
  static constexpr qint64 kCapacity = 10240;

  // `dao` is the SQLite DAO that a miss reads.
  explicit TextMessageHash(TextMessageDao *dao);

  // The null message when there is no row; that answer is not kept.
  TextMessage textMessage(qint64 textMessageId);
  // Those of the ids that have a row; the misses are read in batches, one statement each.
  QList<TextMessage> textMessages(const QList<qint64> &textMessageIds);
  void remove(qint64 textMessageId);
  void clear();
  qint64 size() const { return m_cache.size(); }

 private:
  TextMessageDao *m_dao;
  LruCache<TextMessage> m_cache;
};

}  // namespace storage_cache_impl
