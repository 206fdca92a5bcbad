#pragma once

#include <QList>
#include <QObject>
#include <QtGlobal>

#include "LocalDataItem.h"
#include "LocalDataItemDataType.h"

// The sub-engine of local data items, reached through Engine::localDataItemEngine.
class LocalDataItemEngine : public QObject {
 public:
  explicit LocalDataItemEngine(QObject *parent = nullptr);
  ~LocalDataItemEngine() override;

  // Stores the read marks as items of at most 100 ids each, in list order, every id with the
  // one read time; one LocalDataItemCreatedEngineEvent per item. An empty list stores nothing.
  virtual void createTextMessagesReadTimestampsItems(const QList<qint64> &textMessageIds,
                                                     qint64 readTimestamp) = 0;
  // Ascending by id, at most `limit` items; -1 means all.
  virtual QList<LocalDataItem> localDataItemsByDataType(LocalDataItemDataType dataType,
                                                        int limit) = 0;
  // An unknown id does nothing; otherwise LocalDataItemDeletedEngineEvent with the item.
  virtual void deleteLocalDataItemByLocalDataItemId(qint64 localDataItemId) = 0;
};
