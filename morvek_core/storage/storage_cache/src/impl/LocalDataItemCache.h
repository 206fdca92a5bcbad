#pragma once

#include <QString>

#include "LocalDataItemDao.h"

namespace storage_cache_impl {

// Local data items are read once each (the storage cache's own snapshot among them): every
// call goes to the database.
class LocalDataItemCache : public LocalDataItemDao {
 public:
  // `localDataItemDao` is the SQLite DAO; not owned.
  explicit LocalDataItemCache(LocalDataItemDao *localDataItemDao);
  ~LocalDataItemCache() override;

  qint64 nextLocalDataItemId() override;
  void insertOrReplaceLocalDataItem(const LocalDataItem &localDataItem) override;
  LocalDataItem selectLocalDataItemByLocalDataItemId(qint64 localDataItemId) override;
  QList<LocalDataItem> selectLocalDataItemsByDataType(LocalDataItemDataType dataType,
                                                      int limit) override;
  void deleteLocalDataItemByLocalDataItemId(qint64 localDataItemId) override;
  void deleteLocalDataItemsByDataType(LocalDataItemDataType dataType) override;

  QString toString() const;

 private:
  LocalDataItemDao *m_localDataItemDao;
};

}  // namespace storage_cache_impl
