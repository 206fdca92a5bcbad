#pragma once

#include <QHash>
#include <QtGlobal>

#include "IssueChart.h"
#include "IssueChartFilter.h"
#include "TextMessage.h"

class Storage;
class TextMessageDao;

namespace storage_cache_impl {

// Issue board answers per filter. Any change to an issue message forgets all of them.
class IssueChartCache {
 public:
  // `dao` is the SQLite DAO that answers come from; `storage` lists all rooms (its room DAO
  // is asked at each request, never at construction).
  IssueChartCache(TextMessageDao *dao, Storage *storage);
  IssueChartCache(const IssueChartCache &) = delete;
  IssueChartCache &operator=(const IssueChartCache &) = delete;

  // A filter without rooms stands for every room that exists now, so it shares its entry with
  // the filter that lists them all and misses once a room is added.
  IssueChart issueChart(const IssueChartFilter &filter);

  void onTextMessageInsertedOrDeleted(const TextMessage &textMessage);
  void onTextMessageUpdated(const TextMessage &newTextMessage, const TextMessage &oldTextMessage);

  void clear();
  // Cached answers.
  qsizetype size() const { return m_chartByFilter.size(); }

 private:
  TextMessageDao *m_dao;
  Storage *m_storage;
  QHash<IssueChartFilter, IssueChart> m_chartByFilter;
};

}  // namespace storage_cache_impl
