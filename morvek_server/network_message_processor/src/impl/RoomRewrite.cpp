/*
 * Builds a complete Room from the kept and the changeable fields and passes it to the room engine
 * as an update.
 */
#include "impl/RoomRewrite.h"

#include "Engine.h"
#include "RoomEngine.h"
#include "UtcClock.h"

namespace network_message_processor_impl {

void RoomRewrite::store(Engine *engine) const {
  engine->roomEngine()->updateRoom(Room(m_stored.roomId(), m_stored.roomType(), m_roomName,
                                        m_properties, m_stored.createdUtcMillis(),
                                        currentUtcMillis()));
}

}  // namespace network_message_processor_impl
