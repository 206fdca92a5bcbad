#pragma once

#include <QtGlobal>
#include <functional>

#include "UserToRoomRelationProperties.h"
#include "core/ResponseError.h"

class Engine;

namespace network_message_processor_impl {

// Stores the user's membership of the room again with `change` applied to its properties,
// also when that changes nothing. Without a membership nothing is written and the answer is the
// not-found error; otherwise no error.
client_server_protocol::ResponseError updateUserToRoomRelationProperties(
    Engine *engine, qint64 userId, qint64 roomId,
    const std::function<void(UserToRoomRelationProperties *)> &change);

}  // namespace network_message_processor_impl
