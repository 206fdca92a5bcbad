#pragma once

#include <QByteArray>

#include "Room.h"
#include "RoomSet.h"

namespace client_server_protocol_impl {

// The room forms; a room set travels in its id order.
class RoomSerializer {
 public:
  static QByteArray toByteArray(const Room &room);
  static bool fromByteArray(const QByteArray &bytes, Room *room);
  static QByteArray toByteArray(const RoomSet &rooms);
  static bool fromByteArray(const QByteArray &bytes, RoomSet *rooms);
};

}  // namespace client_server_protocol_impl
