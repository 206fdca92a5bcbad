#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QtGlobal>

#include "FlatSet.h"
#include "UserToRoomRelation.h"

// Relations in ascending order of (user id, room id), one per pair.
class UserToRoomRelationSet {
 public:
  UserToRoomRelationSet() = default;
  // Of several relations with one pair the first in the list is kept.
  explicit UserToRoomRelationSet(const QList<UserToRoomRelation> &relations);

  // A relation whose pair is present replaces the stored one.
  void insert(const UserToRoomRelation &relation);
  // The null relation when the pair is absent.
  UserToRoomRelation relationByUserIdAndRoomId(qint64 userId, qint64 roomId) const;
  // Nothing happens when the pair is absent.
  void remove(qint64 userId, qint64 roomId);

  FlatSet<qint64> userIds() const;
  FlatSet<qint64> roomIds() const;
  // Room id -> the ids of its members; an empty set gives an empty map.
  QMap<qint64, FlatSet<qint64>> userIdsByRoomId() const;

  const QList<UserToRoomRelation> &relations() const { return m_relations; }
  qsizetype size() const { return m_relations.size(); }
  bool isEmpty() const { return m_relations.isEmpty(); }
  const UserToRoomRelation &at(qsizetype index) const { return m_relations.at(index); }
  QList<UserToRoomRelation>::const_iterator begin() const { return m_relations.cbegin(); }
  QList<UserToRoomRelation>::const_iterator end() const { return m_relations.cend(); }

  bool operator==(const UserToRoomRelationSet &other) const = default;

  // Each element as user id:room id:properties text.
  QString toString() const;

 private:
  // Index of the first element whose pair is not less than (userId, roomId).
  qsizetype lowerBound(qint64 userId, qint64 roomId) const;
  // Index of the element with exactly this pair, or -1.
  qsizetype indexOf(qint64 userId, qint64 roomId) const;

  QList<UserToRoomRelation> m_relations;
};
