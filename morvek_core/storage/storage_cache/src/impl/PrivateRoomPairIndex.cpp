/*
 * Maintains a hash from user pairs to shared rooms. Whole-room calls walk the pairs of members,
 * single-member calls pair one user with the others, and both end in add or remove. Room types are
 * not checked here: the caller decides which rooms count, and must remove a room with the members
 * it was indexed under, or stale pairs remain.
 */
#include "impl/PrivateRoomPairIndex.h"

namespace storage_cache_impl {

// pairOf(7, 3) and pairOf(3, 7) both give (3, 7), so argument order does not matter.
PrivateRoomPairIndex::UserPair PrivateRoomPairIndex::pairOf(qint64 userId, qint64 otherUserId) {
  return userId < otherUserId ? UserPair(userId, otherUserId) : UserPair(otherUserId, userId);
}

FlatSet<qint64> PrivateRoomPairIndex::roomIds(qint64 userId, qint64 otherUserId) const {
  if (userId == otherUserId) {
    return {};
  }
  return m_roomIdsByUserPair.value(pairOf(userId, otherUserId));
}

void PrivateRoomPairIndex::add(qint64 roomId, qint64 userId, qint64 otherUserId) {
  if (userId != otherUserId) {
    m_roomIdsByUserPair[pairOf(userId, otherUserId)].insert(roomId);
  }
}

void PrivateRoomPairIndex::remove(qint64 roomId, qint64 userId, qint64 otherUserId) {
  const auto entry = m_roomIdsByUserPair.find(pairOf(userId, otherUserId));
  // The room is taken out first; only if that emptied the set does the entry go.
  if (entry != m_roomIdsByUserPair.end() && entry->remove(roomId) && entry->isEmpty()) {
    m_roomIdsByUserPair.erase(entry);
  }
}

void PrivateRoomPairIndex::addRoom(qint64 roomId, const FlatSet<qint64> &memberIds) {
  for (auto first = memberIds.begin(); first != memberIds.end(); ++first) {
    // Starting one past `first` visits each pair once: members 1, 2 and 3 give (1, 2), (1, 3) and
    // (2, 3).
    for (auto second = first + 1; second != memberIds.end(); ++second) {
      add(roomId, *first, *second);
    }
  }
}

void PrivateRoomPairIndex::removeRoom(qint64 roomId, const FlatSet<qint64> &memberIds) {
  for (auto first = memberIds.begin(); first != memberIds.end(); ++first) {
    for (auto second = first + 1; second != memberIds.end(); ++second) {
      remove(roomId, *first, *second);
    }
  }
}

void PrivateRoomPairIndex::addMember(qint64 roomId, qint64 userId,
                                     const FlatSet<qint64> &memberIds) {
  // The list may include the user, as add ignores equal ids.
  for (const qint64 memberId : memberIds) {
    add(roomId, userId, memberId);
  }
}

void PrivateRoomPairIndex::removeMember(qint64 roomId, qint64 userId,
                                        const FlatSet<qint64> &memberIds) {
  for (const qint64 memberId : memberIds) {
    if (memberId != userId) {
      remove(roomId, userId, memberId);
    }
  }
}

}  // namespace storage_cache_impl
