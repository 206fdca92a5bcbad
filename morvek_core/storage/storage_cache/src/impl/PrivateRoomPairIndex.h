#pragma once

#include <QHash>
#include <QtGlobal>
#include <utility>

#include "FlatSet.h"

namespace storage_cache_impl {

// For every pair of users, the rooms they are both members of that the private-room look-up
// must see: private rooms, and rooms without a row. A private room has two members, so the
// index holds about one pair per private room, and the look-up costs the same however many
// public rooms the two share.
class PrivateRoomPairIndex {
 public:
  // Ascending; empty for equal ids.
  FlatSet<qint64> roomIds(qint64 userId, qint64 otherUserId) const;

  // A room that starts or stops counting, with its members.
  void addRoom(qint64 roomId, const FlatSet<qint64> &memberIds);
  void removeRoom(qint64 roomId, const FlatSet<qint64> &memberIds);
  // A member who joined or left a counted room, with the room's other members.
  void addMember(qint64 roomId, qint64 userId, const FlatSet<qint64> &memberIds);
  void removeMember(qint64 roomId, qint64 userId, const FlatSet<qint64> &memberIds);

 private:
  using UserPair = std::pair<qint64, qint64>;
  static UserPair pairOf(qint64 userId, qint64 otherUserId);
  void add(qint64 roomId, qint64 userId, qint64 otherUserId);
  void remove(qint64 roomId, qint64 userId, qint64 otherUserId);

  // Keyed by the smaller id first; no key maps to an empty set.
  QHash<UserPair, FlatSet<qint64>> m_roomIdsByUserPair;
};

}  // namespace storage_cache_impl
