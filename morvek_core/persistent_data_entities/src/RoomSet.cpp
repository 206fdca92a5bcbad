/*
 * Keeps rooms in a list sorted by id, so lookups can use binary search. The sorted_by_id helpers
 * do the ordering and searching, with idOf as the key, and the methods that change the list must
 * keep it ascending without duplicates.
 */
#include "RoomSet.h"

#include <algorithm>

#include "StringUtil.h"
#include "impl/SortedById.h"

namespace {
qint64 idOf(const Room &room) { return room.roomId(); }
}  // namespace

RoomSet::RoomSet(const QList<Room> &rooms) : m_rooms(rooms) {
  sorted_by_id::sortAndKeepFirstOfEachId(m_rooms, idOf);
}

void RoomSet::insert(const Room &room) { sorted_by_id::insert(m_rooms, room, idOf); }

Room RoomSet::roomByRoomId(qint64 roomId) const {
  const qsizetype index = sorted_by_id::indexOf(m_rooms, roomId, idOf);
  // A negative index means the id was not found.
  return index < 0 ? Room() : m_rooms.at(index);
}

void RoomSet::remove(qint64 roomId) {
  const qsizetype index = sorted_by_id::indexOf(m_rooms, roomId, idOf);
  if (index >= 0) {
    m_rooms.removeAt(index);
  }
}

QList<qint64> RoomSet::roomIds() const { return sorted_by_id::distinctIds(m_rooms, idOf); }

RoomSet RoomSet::roomsByRoomIds(const QList<qint64> &roomIds) const {
  // One binary search per distinct wanted id, so the cost does not grow with the product of
  // the two sizes.
  QList<qint64> wanted = roomIds;
  // std::unique drops only neighbouring duplicates, so the sort must come first: {7, 3, 7} becomes
  // {3, 7, 7}, then {3, 7}.
  std::sort(wanted.begin(), wanted.end());
  wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
  RoomSet result;
  for (const qint64 roomId : wanted) {
    const qsizetype index = sorted_by_id::indexOf(m_rooms, roomId, idOf);
    if (index >= 0) {
      // The wanted ids ascend and are distinct, so a plain append keeps the result sorted without
      // going through insert.
      result.m_rooms.append(m_rooms.at(index));
    }
  }
  return result;
}

QString RoomSet::toString() const {
  QString text = StringUtil::shortClassNameFromFullMethodName(QStringLiteral("RoomSet::toString")) +
                 QLatin1Char('[');
  for (qsizetype i = 0; i < m_rooms.size(); ++i) {
    if (i > 0) {
      text += QStringLiteral(", ");
    }
    text += m_rooms.at(i).toString();
  }
  text += QLatin1Char(']');
  return text;
}
