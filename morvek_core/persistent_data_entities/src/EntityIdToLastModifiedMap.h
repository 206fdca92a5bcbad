#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QtGlobal>

#include "EntityIdRange.h"
#include "EntityPageList.h"

// Which entity (text message or attachment of a room) changed when: entity id -> last-modified
// UTC milliseconds, in ascending id order. Clients compare its page digests with their own copy.
class EntityIdToLastModifiedMap {
 public:
  EntityIdToLastModifiedMap() = default;
  explicit EntityIdToLastModifiedMap(const QMap<qint64, qint64> &map) : m_map(map) {}

  // Replaces the time of an id already present.
  void insert(qint64 entityId, qint64 lastModifiedUtcMillis);

  // Pages of max(pageSize, 1) entries, each with the SHA-1 over its entries' little-endian
  // (id, time) pairs; an empty map gives no pages.
  EntityPageList toEntityPageList(qint64 pageSize) const;
  // The page of toEntityPageList that starts at `*first`: at most max(pageSize, 1) entries up
  // to `end`, which must not be `*first`. Leaves `*first` behind the page and adds the number
  // of its entries to `*entryCount`.
  static EntityPage nextEntityPage(QMap<qint64, qint64>::const_iterator *first,
                                   QMap<qint64, qint64>::const_iterator end, qint64 pageSize,
                                   qint64 *entryCount);
  // Only the bounds decide; a range whose first id is above its last id gives an empty map.
  EntityIdToLastModifiedMap entriesInRange(const EntityIdRange &range) const;

  const QMap<qint64, qint64> &map() const { return m_map; }
  qsizetype size() const { return m_map.size(); }
  bool isEmpty() const { return m_map.isEmpty(); }
  bool contains(qint64 entityId) const { return m_map.contains(entityId); }
  qint64 value(qint64 entityId, qint64 defaultValue = 0) const {
    return m_map.value(entityId, defaultValue);
  }
  QMap<qint64, qint64>::const_iterator begin() const { return m_map.cbegin(); }
  QMap<qint64, qint64>::const_iterator end() const { return m_map.cend(); }

  bool operator==(const EntityIdToLastModifiedMap &other) const = default;

  QString toString() const;

 private:
  QMap<qint64, qint64> m_map;
};

// The ids in that base joined by "," without blanks, in list order, for SQL IN lists; an empty
// list gives an empty text.
QString int64ListToCommaSeparatedString(const QList<qint64> &ids, int base);
