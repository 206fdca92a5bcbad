#pragma once

#include <QtGlobal>

#include "RoomProperties.h"
#include "core/ResponseError.h"

class Engine;

namespace network_message_processor_impl {

// Sets one switch of a room's properties. A missing room is logged at Critical and answered
// with the not-found text; a switch that already has the value leaves the room untouched.
client_server_protocol::ResponseError changeRoomFlag(Engine *engine, qint64 roomId, bool value,
                                                     bool (RoomProperties::*getter)() const,
                                                     void (RoomProperties::*setter)(bool));

}  // namespace network_message_processor_impl
