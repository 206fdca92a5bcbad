/*
 * Answers chart requests per room from a hash that is filled through the text message DAO on a
 * room's first request and changed in place afterwards. The insert, update and delete
 * notifications look a room up without loading it, so a room not held stays absent and is read in
 * its then current state when asked for. The whole hash can also be turned into bytes and replaced
 * from them.
 */
#include "impl/DiscussionChartCache.h"

#include <QDebug>

#include "ArgList.h"
#include "ArgReader.h"
#include "DiscussionChartSerializer.h"
#include "TextMessageDao.h"

namespace storage_cache_impl {

DiscussionChartCache::DiscussionChartCache(TextMessageDao *dao) : m_dao(dao) {}

// The reference points into the hash and holds only until the hash next changes, so both callers
// take their result from it before returning.
const DiscussionChart &DiscussionChartCache::cachedChart(qint64 roomId) {
  auto found = m_chartByRoomId.constFind(roomId);
  if (found == m_chartByRoomId.cend()) {
    const DiscussionChart loaded = m_dao->selectTextMessageTreeByRoomId(roomId);
    found = m_chartByRoomId.insert(roomId, loaded);
  }
  return found.value();
}

DiscussionChart DiscussionChartCache::discussionChart(qint64 roomId) { return cachedChart(roomId); }

FlatSet<qint64> DiscussionChartCache::replyIdsOf(qint64 roomId, qint64 parentTextMessageId) {
  return cachedChart(roomId).replyIdsOf(parentTextMessageId);
}

// The charts are changed where they are held: the hash's copy is normally the only one, so
// nothing is copied.
void DiscussionChartCache::onTextMessageInserted(const TextMessage &textMessage) {
  const auto found = m_chartByRoomId.find(textMessage.roomId());
  if (found != m_chartByRoomId.end()) {
    found->onTextMessageInsertedOrUpdated_usedByDiscussionChartCacheOnly(textMessage);
  }
}

void DiscussionChartCache::onTextMessageUpdated(const TextMessage &newTextMessage,
                                                const TextMessage &oldTextMessage) {
  // Each version is looked up under its own room: a message that moves from room 1 to room 2
  // leaves chart 1 and enters chart 2, each only if held.
  onTextMessageDeleted(oldTextMessage);
  onTextMessageInserted(newTextMessage);
}

void DiscussionChartCache::onTextMessageDeleted(const TextMessage &textMessage) {
  const auto found = m_chartByRoomId.find(textMessage.roomId());
  if (found != m_chartByRoomId.end()) {
    found->onTextMessageDeleted_usedByDiscussionChartCacheOnly(textMessage);
  }
}

void DiscussionChartCache::clear() { m_chartByRoomId.clear(); }

QByteArray DiscussionChartCache::toByteArray() const {
  ArgList args;
  for (auto it = m_chartByRoomId.cbegin(); it != m_chartByRoomId.cend(); ++it) {
    // Hash order is unspecified, so two equal caches may give different bytes.
    args.addInt64(it.key());
    args.addByteArray(DiscussionChartSerializer::toByteArray(it.value()));
  }
  return args.toByteArray();
}

bool DiscussionChartCache::fromByteArray(const QByteArray &bytes) {
  ArgReader reader(bytes);
  // Filled apart from the member, so that a bad pair late in the input cannot leave a
  // half-replaced cache.
  QHash<qint64, DiscussionChart> loaded;
  while (reader.hasNext()) {
    const qint64 roomId = reader.readInt64();
    const QByteArray chartBytes = reader.readByteArray();
    // Tested before decoding, because the values just read mean nothing after a reader error; the
    // test behind the loop logs it.
    if (reader.hasError()) {
      break;
    }
    const DiscussionChart chart = DiscussionChartSerializer::fromByteArray(chartBytes);
    if (chart.isNull()) {
      return false;
    }
    loaded.insert(roomId, chart);
  }
  if (reader.hasError()) {
    qCritical().noquote() << reader.errorText();
    return false;
  }
  m_chartByRoomId = loaded;
  return true;
}

}  // namespace storage_cache_impl
