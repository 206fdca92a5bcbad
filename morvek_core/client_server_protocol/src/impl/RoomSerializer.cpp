/*
 * Packs a room into a form of six unnamed items and rebuilds it, and handles a room set as a
 * sequence of such forms. Items are recognised by position alone, so the writer and the reading
 * lambda must keep the same order and widths. A null room becomes empty bytes.
 */
#include "impl/RoomSerializer.h"

#include "impl/EntityForms.h"

namespace client_server_protocol_impl {

QByteArray RoomSerializer::toByteArray(const Room &room) {
  if (room.isNull()) {
    return {};
  }
  ArgList args;
  args.addInt64(room.roomId());
  // One signed byte on the wire: a type number outside -128 to 127 would come back as another
  // number.
  args.addInt8(static_cast<qint8>(room.roomType().toInt()));
  args.addString(room.roomName());
  args.addByteArray(room.properties().toByteArray());
  args.addInt64(room.createdUtcMillis());
  args.addInt64(room.lastModifiedUtcMillis());
  return args.toByteArray();
}

bool RoomSerializer::fromByteArray(const QByteArray &bytes, Room *room) {
  return readEntityForm(bytes, room, [](ArgReader &r) {
    const qint64 roomId = r.readInt64();
    const qint8 roomType = r.readInt8();
    const QString roomName = r.readString();
    const QByteArray properties = r.readByteArray();
    const qint64 created = r.readInt64();
    const qint64 lastModified = r.readInt64();
    if (r.hasError()) {
      return Room();
    }
    return Room(roomId, RoomType::fromInt(roomType), roomName,
                RoomProperties::fromByteArray(properties), created, lastModified);
  });
}

QByteArray RoomSerializer::toByteArray(const RoomSet &rooms) {
  return writeElementForms(rooms, [](const Room &room) { return toByteArray(room); });
}

bool RoomSerializer::fromByteArray(const QByteArray &bytes, RoomSet *rooms) {
  QList<Room> list;
  // Decoding into a local list leaves *rooms untouched when the read fails.
  if (!readElementForms<Room>(bytes, &list, &RoomSerializer::fromByteArray)) {
    return false;
  }
  *rooms = RoomSet(list);
  return true;
}

}  // namespace client_server_protocol_impl
