#pragma once

#include <QByteArray>
#include <QMap>
#include <QSharedDataPointer>
#include <QString>
#include <QtGlobal>

#include "LocalDataItemDataType.h"

class LocalDataItemData;

// A typed BLOB that the server keeps for its own use: a batch of text message read times, or
// the storage cache's snapshot (whose bytes are the cache's own format). A copyable value with
// implicitly shared data; the default value is the null item.
class LocalDataItem {
 public:
  LocalDataItem();
  // Validates nothing; only this constructor's choice makes an item not null.
  LocalDataItem(qint64 localDataItemId, LocalDataItemDataType dataType, const QByteArray &data);
  LocalDataItem(const LocalDataItem &other);
  LocalDataItem(LocalDataItem &&other) noexcept;
  LocalDataItem &operator=(const LocalDataItem &other);
  LocalDataItem &operator=(LocalDataItem &&other) noexcept;
  ~LocalDataItem();

  bool isNull() const;
  qint64 localDataItemId() const;
  LocalDataItemDataType dataType() const;
  const QByteArray &data() const;

  // Makes this item a read-times batch holding the map (text message id -> read time, UTC
  // milliseconds): an ArgList of the ids ascending and the times in the same order, two
  // Int64Lists. The null flag and the id stay as they are.
  void fromTextMessagesReadTimestamps(const QMap<qint64, qint64> &readUtcMillisByTextMessageId);
  // Never fails: another data type or damaged bytes give an empty map after one Critical line.
  // Of an id listed twice the first time wins.
  QMap<qint64, qint64> dataAsTextMessagesReadTimestamps() const;

  bool operator==(const LocalDataItem &other) const;

  // The type, and for a read-times batch its ids and times; never the id or the raw bytes.
  QString toString() const;

 private:
  QSharedDataPointer<LocalDataItemData> d;
};
