#pragma once

#include <QtGlobal>

#include "GlobalPermissions.h"
#include "RoomPermissions.h"

class Engine;

// A user's permission flags after every layer, holding only Denied and Granted. A missing or
// not Active user, a missing room and (for rooms) a user who is no member all give every flag
// Denied, without a log line; an Active admin gets every flag Granted (in a room only as a
// member).

GlobalPermissions effectiveGlobalPermissions(qint64 userId, Engine *engine);
// Answers for any ids; all Denied is the test of membership.
RoomPermissions effectiveRoomPermissions(qint64 userId, qint64 roomId, Engine *engine);
// The last step of the room calculation: Inherited becomes Denied, then a denied base flag
// denies the flags that depend on it.
RoomPermissions applyRoomPermissionRules(const RoomPermissions &permissions);
