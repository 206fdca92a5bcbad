/*
 * Strips a user set in place before it is sent: password hashes go whatever the permission,
 * personal details depend on it.
 */
#include "impl/UserRedaction.h"

#include "CanSeeOtherUsersPropertiesPersonalDetailsPermissionWatcher.h"
#include "UserSet.h"

namespace network_message_processor_impl {

void redactForRequester(UserSet *users, qint64 requesterUserId, Engine *engine) {
  users->clearPasswordHashes();
  const CanSeeOtherUsersPropertiesPersonalDetailsPermissionWatcher watcher(requesterUserId, engine);
  if (!watcher.permission().isGranted()) {
    // The requester's own entry is exempt.
    users->hidePersonalDetails({requesterUserId});
  }
}

}  // namespace network_message_processor_impl
