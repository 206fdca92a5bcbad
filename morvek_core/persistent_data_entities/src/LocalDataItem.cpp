/*
 * Implements a copy-on-write value around a typed block of bytes, and converts a map of read times
 * to and from those bytes. Copies share one data block until a write through d detaches the
 * writer. Packing splits the map into two parallel lists. Unpacking checks the type, then the
 * bytes, then the list lengths before it pairs the entries again, and toString takes that same
 * path.
 */
#include "LocalDataItem.h"

#include <QDebug>
#include <QList>
#include <QSharedData>

#include "ArgList.h"
#include "Int64ListText.h"
#include "StringUtil.h"
#include "ToStringBuilder.h"

// The initial values are those of the null item. QSharedDataPointer copies this object whole when
// a shared item is written to.
class LocalDataItemData : public QSharedData {
 public:
  bool m_isNull = true;
  qint64 m_localDataItemId = 0;
  LocalDataItemDataType m_dataType{LocalDataItemDataType::Undefined};
  QByteArray m_data;
};

namespace {

// Every null item shares one data block, so default construction allocates nothing.
const QSharedDataPointer<LocalDataItemData> &nullItemData() {
  // The static pointer holds a reference of its own, so an item on this block is not its sole
  // owner and a write copies the block first.
  static const QSharedDataPointer<LocalDataItemData> data(new LocalDataItemData);
  return data;
}

}  // namespace

LocalDataItem::LocalDataItem() : d(nullItemData()) {}

LocalDataItem::LocalDataItem(qint64 localDataItemId, LocalDataItemDataType dataType,
                             const QByteArray &data)
    : d(new LocalDataItemData) {
  d->m_isNull = false;
  d->m_localDataItemId = localDataItemId;
  d->m_dataType = dataType;
  d->m_data = data;
}

// Defaulted here because copying and releasing the block need the complete LocalDataItemData,
// which the header only declares. A moved-from item has no block left: assign to it before calling
// its accessors.
LocalDataItem::LocalDataItem(const LocalDataItem &other) = default;
LocalDataItem::LocalDataItem(LocalDataItem &&other) noexcept = default;
LocalDataItem &LocalDataItem::operator=(const LocalDataItem &other) = default;
LocalDataItem &LocalDataItem::operator=(LocalDataItem &&other) noexcept = default;
LocalDataItem::~LocalDataItem() = default;

bool LocalDataItem::isNull() const { return d->m_isNull; }
qint64 LocalDataItem::localDataItemId() const { return d->m_localDataItemId; }
LocalDataItemDataType LocalDataItem::dataType() const { return d->m_dataType; }
const QByteArray &LocalDataItem::data() const { return d->m_data; }

void LocalDataItem::fromTextMessagesReadTimestamps(
    const QMap<qint64, qint64> &readUtcMillisByTextMessageId) {
  QList<qint64> textMessageIds;
  QList<qint64> readUtcMillis;
  textMessageIds.reserve(readUtcMillisByTextMessageId.size());
  readUtcMillis.reserve(readUtcMillisByTextMessageId.size());
  // QMap iterates by ascending key, and both appends happen in one pass, so equal indexes belong
  // together: {7: 100, 3: 200} becomes ids 3, 7 and times 200, 100.
  for (auto it = readUtcMillisByTextMessageId.cbegin(); it != readUtcMillisByTextMessageId.cend();
       ++it) {
    textMessageIds.append(it.key());
    readUtcMillis.append(it.value());
  }
  ArgList args;
  args.addInt64List(textMessageIds);
  args.addInt64List(readUtcMillis);
  // The non-const access detaches, so copies taken earlier keep their old type and bytes.
  d->m_dataType = LocalDataItemDataType::TextMessagesReadTimestamps;
  d->m_data = args.toByteArray();
}

QMap<qint64, qint64> LocalDataItem::dataAsTextMessagesReadTimestamps() const {
  if (d->m_dataType != LocalDataItemDataType::TextMessagesReadTimestamps) {
    qCritical() << "Wrong data type:" << d->m_dataType.name();
    return {};
  }
  ArgList args;
  if (!ArgList::fromByteArray(d->m_data, &args)) {
    qCritical() << "Wrong args:" << args.toString();
    return {};
  }
  QList<qint64> textMessageIds;
  QList<qint64> readUtcMillis;
  // The lengths are compared only once both lists are read; the loop below relies on them being
  // equal to index both with the same i.
  if (!args.getInt64List(0, &textMessageIds) || !args.getInt64List(1, &readUtcMillis) ||
      textMessageIds.size() != readUtcMillis.size()) {
    qCritical() << "Wrong args:" << args.toString();
    return {};
  }
  // From the back, so that of an id listed twice its first time is the one left standing.
  QMap<qint64, qint64> map;
  // For ids 5, 5 and times 10, 20 the pass stores 20, then overwrites it with 10. The signed index
  // starts at -1 for empty lists, which skips the loop.
  for (qsizetype i = textMessageIds.size() - 1; i >= 0; --i) {
    map.insert(textMessageIds.at(i), readUtcMillis.at(i));
  }
  return map;
}

bool LocalDataItem::operator==(const LocalDataItem &other) const {
  if (d == other.d) {
    return true;
  }
  return d->m_isNull == other.d->m_isNull && d->m_localDataItemId == other.d->m_localDataItemId &&
         d->m_dataType == other.d->m_dataType && d->m_data == other.d->m_data;
}

QString LocalDataItem::toString() const {
  ToStringBuilder builder(
      StringUtil::shortClassNameFromFullMethodName(QStringLiteral("LocalDataItem::toString")));
  builder.add(QStringLiteral("m_dataType.name()"), d->m_dataType.name());
  // The check keeps other data types from logging a Critical line in the getter.
  if (d->m_dataType == LocalDataItemDataType::TextMessagesReadTimestamps) {
    const QMap<qint64, qint64> map = dataAsTextMessagesReadTimestamps();
    int64ListToString(builder, QStringLiteral("textMessageIds"), map.keys());
    int64ListToString(builder, QStringLiteral("readTimestamps"), map.values());
  }
  return builder.toString();
}
