/*
 * Works out the names under which rooms are shown and caches them per room and viewer. Names enter
 * the cache through roomDisplayName; engine events then lead to refreshRoom, which recomputes
 * cached names and signals those that differ, or drop the entry of a deleted room.
 */
#include "RoomsDisplayNamesWatcher.h"

#include <QDebug>
#include <QList>
#include <QPair>
#include <QStringList>

#include "Engine.h"
#include "EngineEvent.h"
#include "FlatSet.h"
#include "LookUpFailureTexts.h"
#include "Room.h"
#include "RoomDeletedEngineEvent.h"
#include "RoomEngine.h"
#include "RoomUpdatedEngineEvent.h"
#include "User.h"
#include "UserEngine.h"
#include "UserSet.h"
#include "UserToRoomRelationEngine.h"
#include "UserUpdatedEngineEvent.h"

namespace {

// The name by which instance() finds the watcher again among the engine's children.
const QString kObjectName = QStringLiteral("RoomsDisplayNamesWatcher::instance");

}  // namespace

RoomsDisplayNamesWatcher::RoomsDisplayNamesWatcher(Engine *engine)
    : QObject(engine), m_engine(engine) {}

RoomsDisplayNamesWatcher *RoomsDisplayNamesWatcher::instance(Engine *engine) {
  RoomsDisplayNamesWatcher *watcher =
      engine->findChild<RoomsDisplayNamesWatcher *>(kObjectName, Qt::FindDirectChildrenOnly);
  if (watcher == nullptr) {
    watcher = new RoomsDisplayNamesWatcher(engine);
    connect(engine, &Engine::engineEvent, watcher, &RoomsDisplayNamesWatcher::onEngineEvent);
    watcher->setObjectName(kObjectName);
  }
  return watcher;
}

QString RoomsDisplayNamesWatcher::roomDisplayName(qint64 roomId, qint64 myUserId) {
  // Creates the room's entry if there is none. The reference stays valid during the composing
  // below because that does not touch m_cache; an insertion of another room there could invalidate
  // it.
  QHash<qint64, QString> &namesOfRoom = m_cache[roomId];
  const auto cached = namesOfRoom.constFind(myUserId);
  if (cached != namesOfRoom.cend()) {
    return *cached;
  }
  const QString name = composeRoomDisplayName(roomId, myUserId, m_engine);
  namesOfRoom.insert(myUserId, name);
  return name;
}

QString RoomsDisplayNamesWatcher::composeRoomDisplayName(qint64 roomId, qint64 myUserId,
                                                         Engine *engine) {
  const Room room = engine->roomEngine()->roomByRoomId(roomId);
  if (room.isNull()) {
    qCritical() << roomNotFoundText(roomId);
    return QString::number(roomId);
  }
  const bool isPrivate = room.roomType() == RoomType::Private;
  // A private room's own name is not used. A public room without a name falls through to the
  // member list, which then includes the viewer.
  if (!isPrivate && !room.roomName().isEmpty()) {
    return room.roomName();
  }
  QStringList names;
  for (const User &user : engine->userEngine()->usersByRoomId(roomId)) {
    if (isPrivate && user.userId() == myUserId) {
      continue;
    }
    names.append(user.displayName());
  }
  const QString name = names.join(QStringLiteral(", "));
  // With the viewer as the only member of private room 20, no name is left and the result is "20".
  return name.isEmpty() ? QString::number(roomId) : name;
}

void RoomsDisplayNamesWatcher::onEngineEvent(const EngineEvent &engineEvent) {
  switch (engineEvent.type().value()) {
    case EngineEventType::UserUpdatedEngineEvent: {
      const qint64 userId =
          static_cast<const UserUpdatedEngineEvent &>(engineEvent).user().userId();
      // A changed user can alter the name of any room they belong to, so each of those is
      // refreshed.
      for (const qint64 roomId : m_engine->userToRoomRelationEngine()->roomIdsByUserId(userId)) {
        refreshRoom(roomId);
      }
      break;
    }
    case EngineEventType::RoomUpdatedEngineEvent:
      refreshRoom(static_cast<const RoomUpdatedEngineEvent &>(engineEvent).roomId());
      break;
    case EngineEventType::RoomDeletedEngineEvent:
      m_cache.remove(static_cast<const RoomDeletedEngineEvent &>(engineEvent).roomId());
      break;
    default:
      break;
  }
}

void RoomsDisplayNamesWatcher::refreshRoom(qint64 roomId) {
  // Uses find rather than the index operator, so a room nobody has asked about gets no entry and
  // costs no composing.
  const auto namesOfRoom = m_cache.find(roomId);
  if (namesOfRoom == m_cache.end()) {
    return;
  }
  // Holds ids rather than iterators, because a receiver may call roomDisplayName, which can insert
  // into m_cache and invalidate them.
  QList<QPair<qint64, qint64>> changed;
  for (const qint64 userId : m_engine->userToRoomRelationEngine()->userIdsByRoomId(roomId)) {
    const auto cached = namesOfRoom->find(userId);
    if (cached == namesOfRoom->end()) {
      continue;
    }
    const QString name = composeRoomDisplayName(roomId, userId, m_engine);
    if (name != *cached) {
      *cached = name;
      changed.append({roomId, userId});
    }
  }
  // Signalled only after every name is current, so a receiver reads consistent names.
  for (const auto &[changedRoomId, userId] : changed) {
    emit roomDisplayNameChanged(changedRoomId, userId);
  }
}
