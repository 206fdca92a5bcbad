#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include "Room.h"

// Rooms in ascending id order, one per id.
class RoomSet {
 public:
  RoomSet() = default;
  // Of several rooms with one id only one is kept.
  explicit RoomSet(const QList<Room> &rooms);

  // A room whose id is present replaces the stored one.
  void insert(const Room &room);
  // The null room when no room has the id.
  Room roomByRoomId(qint64 roomId) const;
  void remove(qint64 roomId);
  QList<qint64> roomIds() const;
  // Ids without a room are skipped; an id listed twice still gives its room once.
  RoomSet roomsByRoomIds(const QList<qint64> &roomIds) const;

  const QList<Room> &rooms() const { return m_rooms; }
  qsizetype size() const { return m_rooms.size(); }
  bool isEmpty() const { return m_rooms.isEmpty(); }
  const Room &at(qsizetype index) const { return m_rooms.at(index); }
  QList<Room>::const_iterator begin() const { return m_rooms.cbegin(); }
  QList<Room>::const_iterator end() const { return m_rooms.cend(); }

  bool operator==(const RoomSet &other) const = default;

  QString toString() const;

 private:
  QList<Room> m_rooms;
};
