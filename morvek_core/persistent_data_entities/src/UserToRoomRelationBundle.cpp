/*
 * Keeps one sorted set and two hash indexes of the same relations in step. Each change goes to all
 * three, and look-ups by user or room read only the matching index. Because the sets are separate
 * values, a new mutating method must update all of them itself.
 */
#include "UserToRoomRelationBundle.h"

#include "IdListUtil.h"
#include "StringUtil.h"
#include "ToStringBuilder.h"

UserToRoomRelationBundle::UserToRoomRelationBundle(const UserToRoomRelationSet &relations)
    : m_all(relations) {
  // In pair order every index insert is an append.
  for (const UserToRoomRelation &relation : m_all) {
    // operator[] creates the empty set at a key's first relation. For (1,5), (1,7), (2,5), user 1
    // receives rooms 5 and 7, and room 5 receives users 1 and 2, both ascending.
    m_relationsByUserId[relation.userId()].insert(relation);
    m_relationsByRoomId[relation.roomId()].insert(relation);
  }
}

// The index keys are the pair itself, so a replacement reaches the same two sets as the relation
// it replaces and leaves no stale entry elsewhere.
void UserToRoomRelationBundle::insert(const UserToRoomRelation &relation) {
  m_all.insert(relation);
  m_relationsByUserId[relation.userId()].insert(relation);
  m_relationsByRoomId[relation.roomId()].insert(relation);
}

// Works for either index: key selects the set, the pair selects the element in it. Erasing the key
// with its last relation keeps the index from growing with ids that no longer have any.
void UserToRoomRelationBundle::removeFromIndex(QHash<qint64, UserToRoomRelationSet> &index,
                                               qint64 key, qint64 userId, qint64 roomId) {
  const auto entry = index.find(key);
  if (entry == index.end()) {
    return;
  }
  entry->remove(userId, roomId);
  if (entry->isEmpty()) {
    index.erase(entry);
  }
}

void UserToRoomRelationBundle::remove(qint64 userId, qint64 roomId) {
  m_all.remove(userId, roomId);
  removeFromIndex(m_relationsByUserId, userId, userId, roomId);
  removeFromIndex(m_relationsByRoomId, roomId, userId, roomId);
}

// value() returns a default-constructed set for an unknown id and, unlike operator[], adds no key.
UserToRoomRelationSet UserToRoomRelationBundle::relationsByUserId(qint64 userId) const {
  return m_relationsByUserId.value(userId);
}

UserToRoomRelationSet UserToRoomRelationBundle::relationsByRoomId(qint64 roomId) const {
  return m_relationsByRoomId.value(roomId);
}

UserToRoomRelationSet UserToRoomRelationBundle::relationsByRoomIds(
    const QList<qint64> &roomIds) const {
  QList<qint64> distinctRoomIds = roomIds;
  sortAndRemoveDuplicates(distinctRoomIds);
  QList<UserToRoomRelation> relations;
  for (const qint64 roomId : distinctRoomIds) {
    const auto entry = m_relationsByRoomId.constFind(roomId);
    if (entry != m_relationsByRoomId.cend()) {
      relations.append(entry->relations());
    }
  }
  // The joined lists are ordered by room first, so the set constructor has to sort them again:
  // (1,5), (2,5), (1,7) becomes (1,5), (1,7), (2,5).
  return UserToRoomRelationSet(relations);
}

QString UserToRoomRelationBundle::toString() const {
  ToStringBuilder builder(StringUtil::shortClassNameFromFullMethodName(
      QStringLiteral("UserToRoomRelationBundle::toString")));
  builder.add(QStringLiteral("m_all.size()"), QString::number(m_all.size()));
  return builder.toString();
}
