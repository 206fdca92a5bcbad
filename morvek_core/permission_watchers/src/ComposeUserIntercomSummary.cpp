/*
 * Filters a requested intercom summary down to what the user may really do, by asking one
 * permission watcher per room and right. The same helper serves all four sets and is told by its
 * template argument which right to test.
 */
#include "ComposeUserIntercomSummary.h"

#include "FlatSet.h"
#include "IntercomListenPermissionWatcher.h"
#include "IntercomStreamVideoPermissionWatcher.h"
#include "IntercomTalkPermissionWatcher.h"
#include "IntercomWatchVideoPermissionWatcher.h"

namespace {

// Watcher must be constructible from room id, user id and engine, in that order. Each instance is
// a temporary without a parent that lives only for its one question. An empty input set gives an
// empty result.
template <typename Watcher>
FlatSet<qint64> permittedRoomIds(const FlatSet<qint64> &roomIds, qint64 userId, Engine *engine) {
  FlatSet<qint64> permitted;
  for (const qint64 roomId : roomIds) {
    if (Watcher(roomId, userId, engine).permission().isGranted()) {
      permitted.insert(roomId);
    }
  }
  return permitted;
}

}  // namespace

UserIntercomSummary composeUserIntercomSummary(Engine *engine,
                                               const UserIntercomSummary &requested) {
  if (requested.isNull()) {
    return UserIntercomSummary();
  }
  const qint64 userId = requested.userId();
  // The sets are passed by position, so each watcher type must stay paired with its set: swapping
  // two would filter one set by another's right.
  return UserIntercomSummary(userId,
                             permittedRoomIds<IntercomListenPermissionWatcher>(
                                 requested.roomIdsToReceiveAudioFrom(), userId, engine),
                             permittedRoomIds<IntercomTalkPermissionWatcher>(
                                 requested.roomIdsToStreamAudioTo(), userId, engine),
                             permittedRoomIds<IntercomWatchVideoPermissionWatcher>(
                                 requested.roomIdsToReceiveCameraFrom(), userId, engine),
                             permittedRoomIds<IntercomStreamVideoPermissionWatcher>(
                                 requested.roomIdsToStreamCameraTo(), userId, engine));
}
