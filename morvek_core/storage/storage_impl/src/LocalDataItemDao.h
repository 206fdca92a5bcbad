#pragma once

#include <QList>
#include <QtGlobal>

#include "LocalDataItem.h"
#include "LocalDataItemDataType.h"

// The table LOCAL_DATA_ITEM: typed byte blocks of this server alone. While an item of data type
// StorageCache is stored, any change to another table deletes every such item.
class LocalDataItemDao {
 public:
  virtual ~LocalDataItemDao() = default;

  virtual qint64 nextLocalDataItemId() = 0;
  virtual void insertOrReplaceLocalDataItem(const LocalDataItem &localDataItem) = 0;
  // The null item when there is no row.
  virtual LocalDataItem selectLocalDataItemByLocalDataItemId(qint64 localDataItemId) = 0;
  // Ascending by id, at most `limit` items; -1 (or any negative limit) means all.
  virtual QList<LocalDataItem> selectLocalDataItemsByDataType(LocalDataItemDataType dataType,
                                                              int limit) = 0;
  virtual void deleteLocalDataItemByLocalDataItemId(qint64 localDataItemId) = 0;
  virtual void deleteLocalDataItemsByDataType(LocalDataItemDataType dataType) = 0;
};
