/*
 * Stores relations in a flat list kept sorted by (user id, room id) without duplicate pairs. The
 * list constructor establishes that order once, and insert() and remove() preserve it. Look-ups go
 * through lowerBound() and indexOf(), whose binary search gives wrong answers if the order is ever
 * broken.
 */
#include "UserToRoomRelationSet.h"

#include <algorithm>

#include "IdListUtil.h"
#include "StringUtil.h"

namespace {

// Strict order, user id first: (1,9) comes before (2,3), and (2,3) before (2,4). Equal pairs are
// not less in either direction, which the sort and the binary search require.
bool pairLess(qint64 userIdA, qint64 roomIdA, qint64 userIdB, qint64 roomIdB) {
  return userIdA < userIdB || (userIdA == userIdB && roomIdA < roomIdB);
}

bool relationLess(const UserToRoomRelation &a, const UserToRoomRelation &b) {
  return pairLess(a.userId(), a.roomId(), b.userId(), b.roomId());
}

bool samePair(const UserToRoomRelation &a, const UserToRoomRelation &b) {
  return a.userId() == b.userId() && a.roomId() == b.roomId();
}

}  // namespace

UserToRoomRelationSet::UserToRoomRelationSet(const QList<UserToRoomRelation> &relations)
    : m_relations(relations) {
  // Stability decides which duplicate survives. From (2,5)A, (1,7), (2,5)B the sort gives (1,7),
  // (2,5)A, (2,5)B, and std::unique, which compares only neighbours, drops B.
  std::stable_sort(m_relations.begin(), m_relations.end(), relationLess);
  m_relations.erase(std::unique(m_relations.begin(), m_relations.end(), samePair),
                    m_relations.end());
}

qsizetype UserToRoomRelationSet::lowerBound(qint64 userId, qint64 roomId) const {
  // The searched value 0 is a placeholder: the comparator ignores its second argument and uses the
  // captured pair, so no relation has to be built for a search. The result is size() when every
  // pair is smaller.
  const auto it =
      std::lower_bound(m_relations.cbegin(), m_relations.cend(), 0,
                       [userId, roomId](const UserToRoomRelation &element, int) {
                         return pairLess(element.userId(), element.roomId(), userId, roomId);
                       });
  return it - m_relations.cbegin();
}

qsizetype UserToRoomRelationSet::indexOf(qint64 userId, qint64 roomId) const {
  const qsizetype index = lowerBound(userId, roomId);
  // Must come before at(), since an index equal to size() names no element.
  if (index == m_relations.size()) {
    return -1;
  }
  const UserToRoomRelation &found = m_relations.at(index);
  return found.userId() == userId && found.roomId() == roomId ? index : -1;
}

void UserToRoomRelationSet::insert(const UserToRoomRelation &relation) {
  // Rows mostly arrive in pair order, so the end is tried before the binary search.
  if (m_relations.isEmpty() || relationLess(m_relations.constLast(), relation)) {
    m_relations.append(relation);
    return;
  }
  if (samePair(m_relations.constLast(), relation)) {
    m_relations.last() = relation;
    return;
  }
  // The last element is now known to be greater than the new one, so the index is always below
  // size() and at() is valid. Inserting (2,9) into (1,5), (2,3), (4,1) finds index 2, sees another
  // pair there and shifts (4,1) back.
  const qsizetype index = lowerBound(relation.userId(), relation.roomId());
  if (samePair(m_relations.at(index), relation)) {
    m_relations[index] = relation;
  } else {
    m_relations.insert(index, relation);
  }
}

UserToRoomRelation UserToRoomRelationSet::relationByUserIdAndRoomId(qint64 userId,
                                                                    qint64 roomId) const {
  const qsizetype index = indexOf(userId, roomId);
  return index < 0 ? UserToRoomRelation() : m_relations.at(index);
}

void UserToRoomRelationSet::remove(qint64 userId, qint64 roomId) {
  const qsizetype index = indexOf(userId, roomId);
  if (index >= 0) {
    m_relations.removeAt(index);
  }
}

FlatSet<qint64> UserToRoomRelationSet::userIds() const {
  // The elements are ordered by user id first, so equal ids stand next to each other.
  QList<qint64> ids;
  for (const UserToRoomRelation &relation : m_relations) {
    if (ids.isEmpty() || ids.constLast() != relation.userId()) {
      ids.append(relation.userId());
    }
  }
  return FlatSet<qint64>(ids);
}

FlatSet<qint64> UserToRoomRelationSet::roomIds() const {
  QList<qint64> ids;
  ids.reserve(m_relations.size());
  for (const UserToRoomRelation &relation : m_relations) {
    ids.append(relation.roomId());
  }
  // Room ids come out unordered and repeated, unlike user ids: (1,7), (2,5), (3,7) yields 7, 5, 7,
  // which becomes 5, 7.
  sortAndRemoveDuplicates(ids);
  return FlatSet<qint64>(ids);
}

QMap<qint64, FlatSet<qint64>> UserToRoomRelationSet::userIdsByRoomId() const {
  QMap<qint64, FlatSet<qint64>> map;
  for (const UserToRoomRelation &relation : m_relations) {
    // operator[] creates the set at a room's first member. User ids reach each set in ascending
    // order because the relations are sorted by user.
    map[relation.roomId()].insert(relation.userId());
  }
  return map;
}

QString UserToRoomRelationSet::toString() const {
  QString text = StringUtil::shortClassNameFromFullMethodName(
                     QStringLiteral("UserToRoomRelationSet::toString")) +
                 QLatin1Char('[');
  for (qsizetype i = 0; i < m_relations.size(); ++i) {
    const UserToRoomRelation &relation = m_relations.at(i);
    if (i > 0) {
      text += QStringLiteral(", ");
    }
    text += QString::number(relation.userId()) + QLatin1Char(':') +
            QString::number(relation.roomId()) + QLatin1Char(':') +
            relation.properties().toString();
  }
  text += QLatin1Char(']');
  return text;
}
