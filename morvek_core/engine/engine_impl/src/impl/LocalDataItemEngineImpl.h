/*
 * Declares the engine for local data items, which turns one list of read messages into as many
 * items as the batch size requires.
 */
#pragma once

#include <QObject>

#include "EngineEvent.h"
#include "LocalDataItemEngine.h"

class StorageCache;

namespace engine_impl {

class EngineImpl;

class LocalDataItemEngineImpl : public LocalDataItemEngine {
  Q_OBJECT

 public:
  // The most text message ids one read-times item holds.
  static constexpr int kTextMessageIdsPerItem = 100;

  LocalDataItemEngineImpl(StorageCache *storage, EngineImpl *engine);
  ~LocalDataItemEngineImpl() override;

  // Every message in the list gets the same read time.
  void createTextMessagesReadTimestampsItems(const QList<qint64> &textMessageIds,
                                             qint64 readTimestamp) override;
  QList<LocalDataItem> localDataItemsByDataType(LocalDataItemDataType dataType,
                                                int limit) override;
  void deleteLocalDataItemByLocalDataItemId(qint64 localDataItemId) override;

 signals:
  void engineEvent(const EngineEvent &event);

 private:
  // Not deleted here; the DAO is fetched from it on each call.
  StorageCache *m_storage;
  EngineImpl *m_engine;
};

}  // namespace engine_impl
