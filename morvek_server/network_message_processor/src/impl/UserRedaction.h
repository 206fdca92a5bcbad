#pragma once

#include <QtGlobal>

class Engine;
class UserSet;

namespace network_message_processor_impl {

// What every user sent to a client goes through: no password hashes, and other users' personal
// details only when the requester may see them.
void redactForRequester(UserSet *users, qint64 requesterUserId, Engine *engine);

}  // namespace network_message_processor_impl
