/*
 * Keeps room pictures in the storage behind the cache and announces each change as an engine
 * event. Both ways of storing a picture first check that its room exists and then share one step
 * that writes the row and emits the update event. Reads go straight to the DAO and check nothing
 * here. Events follow the write, so a directly connected receiver that reads back meets the new
 * state.
 */
#include "impl/RoomPictureEngineImpl.h"

#include <QDebug>

#include "EngineImpl.h"
#include "LookUpFailureTexts.h"
#include "RoomDao.h"
#include "RoomPictureDao.h"
#include "RoomPictureDeletedEngineEvent.h"
#include "RoomPictureUpdatedEngineEvent.h"
#include "StorageCache.h"
#include "UtcClock.h"

namespace engine_impl {

RoomPictureEngineImpl::RoomPictureEngineImpl(StorageCache *storage, EngineImpl *engine)
    : RoomPictureEngine(engine), m_storage(storage), m_engine(engine) {}

RoomPictureEngineImpl::~RoomPictureEngineImpl() = default;

RoomPictureDao *RoomPictureEngineImpl::dao() { return m_storage->roomPictureDao(); }

bool RoomPictureEngineImpl::hasRoom(qint64 roomId) {
  if (m_storage->roomDao()->selectRoomByRoomId(roomId).isNull()) {
    qCritical() << roomNotFoundText(roomId);
    return false;
  }
  return true;
}

// Does not check the room itself, so callers must have passed hasRoom. A first picture and a
// replacement raise the same event, which carries just the room id.
void RoomPictureEngineImpl::storeRoomPicture(const RoomPicture &roomPicture) {
  dao()->insertOrReplaceRoomPicture(roomPicture);
  const RoomPictureUpdatedEngineEvent event(roomPicture.roomId());
  emit engineEvent(event);
}

// Takes the timestamps inside the given picture as they are, while the other overload works them
// out.
void RoomPictureEngineImpl::createOrUpdateRoomPicture(const RoomPicture &roomPicture) {
  if (hasRoom(roomPicture.roomId())) {
    storeRoomPicture(roomPicture);
  }
}

void RoomPictureEngineImpl::createOrUpdateRoomPicture(qint64 roomId, const QByteArray &imageData,
                                                      const RoomPictureProperties &properties) {
  if (!hasRoom(roomId)) {
    return;
  }
  const RoomPicture storedPicture = dao()->selectRoomPictureByRoomId(roomId);
  const qint64 now = currentUtcMillis();
  // A replacement keeps the creation time: stored at 1000 and replaced at 5000 gives 1000 and
  // 5000, a first picture at 5000 gives 5000 twice.
  const qint64 createdUtcMillis = storedPicture.isNull() ? now : storedPicture.createdUtcMillis();
  storeRoomPicture(RoomPicture(roomId, imageData, properties, createdUtcMillis, now));
}

// There is no look-up beforehand, so the event is raised even when the room had no picture.
void RoomPictureEngineImpl::deleteRoomPictureByRoomId(qint64 roomId) {
  dao()->deleteRoomPictureByRoomId(roomId);
  const RoomPictureDeletedEngineEvent event(roomId);
  emit engineEvent(event);
}

RoomPicture RoomPictureEngineImpl::roomPictureByRoomId(qint64 roomId) {
  return dao()->selectRoomPictureByRoomId(roomId);
}

QByteArray RoomPictureEngineImpl::roomPictureLastModifiedByRoomIds(const QList<qint64> &roomIds) {
  return dao()->selectRoomPictureLastModifiedByRoomIds(roomIds);
}

qint64 RoomPictureEngineImpl::roomPictureLastModifiedByRoomId(qint64 roomId) {
  return dao()->selectRoomPictureLastModifiedByRoomId(roomId);
}

qint64 RoomPictureEngineImpl::roomPictureCount() { return dao()->countRoomPictures(); }

}  // namespace engine_impl
