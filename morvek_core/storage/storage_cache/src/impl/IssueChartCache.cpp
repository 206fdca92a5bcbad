/*
 * Answers issue chart requests from a hash keyed by the completed filter and asks the DAO on a
 * miss. Answers are not patched when messages change; they are dropped together and read again on
 * demand.
 */
#include "impl/IssueChartCache.h"

#include "RoomDao.h"
#include "Storage.h"
#include "TextMessageDao.h"

namespace storage_cache_impl {

namespace {

bool isIssue(const TextMessage &textMessage) {
  return textMessage.textMessageType() == TextMessageType::Issue;
}

}  // namespace

IssueChartCache::IssueChartCache(TextMessageDao *dao, Storage *storage)
    : m_dao(dao), m_storage(storage) {}

IssueChart IssueChartCache::issueChart(const IssueChartFilter &filter) {
  IssueChartFilter normalised = filter;
  // The completed filter is both the key and the query, so a stored answer belongs to exactly the
  // rooms its key lists.
  if (filter.roomIds().isEmpty()) {
    normalised =
        IssueChartFilter(filter.userIds(), m_storage->roomDao()->selectAllRooms().roomIds(),
                         filter.assigneeUserIds(), filter.issueTypes(), filter.issueStatuses(),
                         filter.priorities(), filter.includeUnassignedIssues());
  }
  const auto found = m_chartByFilter.constFind(normalised);
  if (found != m_chartByFilter.cend()) {
    return found.value();
  }
  const IssueChart chart = m_dao->selectIssueTextMessageHeaders(normalised);
  m_chartByFilter.insert(normalised, chart);
  return chart;
}

void IssueChartCache::onTextMessageInsertedOrDeleted(const TextMessage &textMessage) {
  if (isIssue(textMessage)) {
    clear();
  }
}

void IssueChartCache::onTextMessageUpdated(const TextMessage &newTextMessage,
                                           const TextMessage &oldTextMessage) {
  // Either version counts: a message that stops being an issue must leave the answers, and one
  // that becomes an issue must enter them.
  if (isIssue(newTextMessage) || isIssue(oldTextMessage)) {
    clear();
  }
}

void IssueChartCache::clear() { m_chartByFilter.clear(); }

}  // namespace storage_cache_impl
