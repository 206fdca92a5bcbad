#pragma once

#include <QString>

#include "Room.h"
#include "RoomProperties.h"

class Engine;

namespace network_message_processor_impl {

// The changeable fields of a stored room. Storing keeps the room's id, type and creation time
// and sets the modification time to now.
struct RoomRewrite {
  explicit RoomRewrite(const Room &stored)
      : m_stored(stored), m_roomName(stored.roomName()), m_properties(stored.properties()) {}

  // RoomEngine::updateRoom, which raises the room's updated event.
  void store(Engine *engine) const;

  const Room m_stored;
  QString m_roomName;
  RoomProperties m_properties;
};

}  // namespace network_message_processor_impl
