#pragma once

#include <QString>
#include <QStringList>

#include "LocalDataItemDao.h"

namespace storage_impl {

class DaoContext;

// Besides the rows, keeps the snapshot invalidation triggers: while a StorageCache item is
// stored, a change to any row of another table deletes every StorageCache item in the same
// statement, so a snapshot still in the file is newer than every other change.
class LocalDataItemDaoImpl : public LocalDataItemDao {
 public:
  // Creates the table and its index when missing.
  explicit LocalDataItemDaoImpl(DaoContext *daoContext);

  qint64 nextLocalDataItemId() override;
  // Storing a StorageCache item (re)creates the triggers.
  void insertOrReplaceLocalDataItem(const LocalDataItem &localDataItem) override;
  LocalDataItem selectLocalDataItemByLocalDataItemId(qint64 localDataItemId) override;
  QList<LocalDataItem> selectLocalDataItemsByDataType(LocalDataItemDataType dataType,
                                                      int limit) override;
  // Leaves the triggers in place, whatever the item's type.
  void deleteLocalDataItemByLocalDataItemId(qint64 localDataItemId) override;
  // Deleting the StorageCache items drops the triggers.
  void deleteLocalDataItemsByDataType(LocalDataItemDataType dataType) override;

 private:
  // Every table but LOCAL_DATA_ITEM and SQLite's own ones, in schema order.
  QStringList selectTableNames();
  static QString invalidationTriggerName(const QString &table, const QString &event);
  void createInvalidationTrigger(const QString &table, const QString &event);
  void dropInvalidationTrigger(const QString &table, const QString &event);
  void createInvalidationTriggers();
  void dropInvalidationTriggers();

  DaoContext *m_daoContext;
};

}  // namespace storage_impl
