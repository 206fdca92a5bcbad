/*
 * Implements an implicitly shared, read-only room value. The value constructor fills a fresh data
 * block, and no method writes to it afterwards, so copies go on sharing it and only assignment
 * points a room at another block. Equality and the text form cover every field, the null flag
 * included.
 */
#include "Room.h"

#include <QSharedData>

#include "StringUtil.h"
#include "ToStringBuilder.h"

// The initial values are what a null room reports: id 0, type Private and an empty name. Private
// is thus no sign of a real room, so ask isNull first.
class RoomData : public QSharedData {
 public:
  bool m_isNull = true;
  qint64 m_roomId = 0;
  RoomType m_roomType{RoomType::Private};
  QString m_roomName;
  RoomProperties m_properties;
  qint64 m_createdUtcMillis = 0;
  qint64 m_lastModifiedUtcMillis = 0;
};

namespace {

// Every null room shares one data block, so default construction allocates nothing.
const QSharedDataPointer<RoomData> &nullRoomData() {
  // The static pointer holds a reference of its own, so the block outlives the null rooms that
  // come and go.
  static const QSharedDataPointer<RoomData> data(new RoomData);
  return data;
}

}  // namespace

Room::Room() : d(nullRoomData()) {}

Room::Room(qint64 roomId, RoomType roomType, const QString &roomName,
           const RoomProperties &properties, qint64 createdUtcMillis, qint64 lastModifiedUtcMillis)
    : d(new RoomData) {
  // The block is new and has one owner, so these writes through d detach nothing.
  d->m_isNull = false;
  d->m_roomId = roomId;
  d->m_roomType = roomType;
  d->m_roomName = roomName;
  d->m_properties = properties;
  d->m_createdUtcMillis = createdUtcMillis;
  d->m_lastModifiedUtcMillis = lastModifiedUtcMillis;
}

// Defaulted here because copying and releasing the block need the complete RoomData, which the
// header only declares. A moved-from room has no block left: assign to it before calling its
// accessors.
Room::Room(const Room &other) = default;
Room::Room(Room &&other) noexcept = default;
Room &Room::operator=(const Room &other) = default;
Room &Room::operator=(Room &&other) noexcept = default;
Room::~Room() = default;

bool Room::isNull() const { return d->m_isNull; }
qint64 Room::roomId() const { return d->m_roomId; }
RoomType Room::roomType() const { return d->m_roomType; }
// The reference points into the shared block and stays valid while this room or a copy still holds
// that block.
const QString &Room::roomName() const { return d->m_roomName; }
const RoomProperties &Room::properties() const { return d->m_properties; }
qint64 Room::createdUtcMillis() const { return d->m_createdUtcMillis; }
qint64 Room::lastModifiedUtcMillis() const { return d->m_lastModifiedUtcMillis; }

bool Room::operator==(const Room &other) const {
  // Compares the block pointers, so copies of one room are equal without looking at names or
  // properties.
  if (d == other.d) {
    return true;
  }
  return d->m_isNull == other.d->m_isNull && d->m_roomId == other.d->m_roomId &&
         d->m_roomType == other.d->m_roomType && d->m_roomName == other.d->m_roomName &&
         d->m_properties == other.d->m_properties &&
         d->m_createdUtcMillis == other.d->m_createdUtcMillis &&
         d->m_lastModifiedUtcMillis == other.d->m_lastModifiedUtcMillis;
}

QString Room::toString() const {
  ToStringBuilder builder(
      StringUtil::shortClassNameFromFullMethodName(QStringLiteral("Room::toString")));
  builder.addBool(QStringLiteral("m_isNull"), d->m_isNull);
  builder.add(QStringLiteral("m_roomId"), QString::number(d->m_roomId));
  builder.add(QStringLiteral("m_roomType.name()"), d->m_roomType.name());
  builder.add(QStringLiteral("m_roomName"), d->m_roomName);
  builder.add(QStringLiteral("m_properties.toString()"), d->m_properties.toString());
  builder.add(QStringLiteral("m_createdUtcMillis"), QString::number(d->m_createdUtcMillis));
  builder.add(QStringLiteral("m_lastModifiedUtcMillis"),
              QString::number(d->m_lastModifiedUtcMillis));
  return builder.toString();
}
