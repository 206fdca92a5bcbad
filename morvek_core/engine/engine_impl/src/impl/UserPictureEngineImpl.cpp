/*
 * Stores user pictures and serves small JPEG thumbnails of them. Thumbnails are made on first
 * request and remembered per user in memory, while the pictures themselves are read from storage.
 * Both ways of saving a picture, as well as deleting one, drop the remembered thumbnail before
 * anything else, so the next request builds it from what is stored then. Saves for unknown users
 * are logged and refused.
 */
#include "impl/UserPictureEngineImpl.h"

#include <QBuffer>
#include <QDebug>
#include <QImage>

#include "EngineImpl.h"
#include "LookUpFailureTexts.h"
#include "StorageCache.h"
#include "UserDao.h"
#include "UserEngine.h"
#include "UserPictureChangedEngineEvent.h"
#include "UserPictureDao.h"
#include "UserPictureDeletedEngineEvent.h"
#include "UtcClock.h"

namespace engine_impl {

namespace {

constexpr int kThumbnailSide = 64;

// Empty bytes for data that is no image.
QByteArray thumbnailOf(const QByteArray &imageData) {
  const QImage image = QImage::fromData(imageData);
  if (image.isNull()) {
    return QByteArray();
  }
  // The image is stretched to a square rather than cropped or padded: a 200 by 100 picture becomes
  // 64 by 64.
  const QImage thumbnail = image.scaled(kThumbnailSide, kThumbnailSide, Qt::IgnoreAspectRatio,
                                        Qt::SmoothTransformation);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // A quality of -1 selects Qt's default setting.
  if (!thumbnail.save(&buffer, "JPEG", -1)) {
    return QByteArray();
  }
  return bytes;
}

}  // namespace

UserPictureEngineImpl::UserPictureEngineImpl(StorageCache *storage, EngineImpl *engine)
    : UserPictureEngine(engine), m_storage(storage), m_engine(engine) {}

UserPictureEngineImpl::~UserPictureEngineImpl() = default;

UserPictureDao *UserPictureEngineImpl::dao() { return m_storage->userPictureDao(); }

void UserPictureEngineImpl::createOrUpdateUserPicture(const UserPicture &userPicture) {
  const qint64 userId = userPicture.userId();
  m_userPictureThumbnails.remove(userId);
  if (m_storage->userDao()->selectUserByUserId(userId).isNull()) {
    qCritical() << userNotFoundText(userId);
    return;
  }
  dao()->insertOrReplaceUserPicture(userPicture);
  const UserPictureChangedEngineEvent event(userId);
  emit engineEvent(event);
}

// Builds the full picture record and hands it to the other overload, which does the write and
// emits the event.
void UserPictureEngineImpl::createOrUpdateUserPicture(qint64 userId, const QByteArray &imageData,
                                                      const UserPictureProperties &properties) {
  m_userPictureThumbnails.remove(userId);
  if (m_storage->userDao()->selectUserByUserId(userId).isNull()) {
    qCritical() << userNotFoundText(userId);
    return;
  }
  const UserPicture storedPicture = dao()->selectUserPictureByUserId(userId);
  const qint64 now = currentUtcMillis();
  // Replacing a picture keeps its creation time; only the modification time moves. A picture first
  // saved at 1000 and replaced at 5000 ends up with 1000 and 5000.
  const qint64 createdUtcMillis = storedPicture.isNull() ? now : storedPicture.createdUtcMillis();
  createOrUpdateUserPicture(UserPicture(userId, imageData, properties, createdUtcMillis, now));
}

// The event is emitted whether or not a picture was stored, so deleting a user also produces it
// for one who had none.
void UserPictureEngineImpl::deleteUserPictureByUserId(qint64 userId) {
  m_userPictureThumbnails.remove(userId);
  dao()->deleteUserPictureByUserId(userId);
  const UserPictureDeletedEngineEvent event(userId);
  emit engineEvent(event);
}

UserPicture UserPictureEngineImpl::userPictureByUserId(qint64 userId) {
  return dao()->selectUserPictureByUserId(userId);
}

QByteArray UserPictureEngineImpl::userPictureThumbnail(qint64 userId) {
  const auto memo = m_userPictureThumbnails.constFind(userId);
  // An entry with empty bytes counts as a hit too, so a missing or undecodable picture is not read
  // and decoded again on each request.
  if (memo != m_userPictureThumbnails.cend()) {
    return memo.value();
  }
  // Nothing is kept for an unknown user, so the user's first picture is not shadowed.
  if (m_engine->userEngine()->userByUserId(userId).isNull()) {
    return QByteArray();
  }
  const UserPicture picture = dao()->selectUserPictureByUserId(userId);
  const QByteArray thumbnail = picture.isNull() ? QByteArray() : thumbnailOf(picture.imageData());
  m_userPictureThumbnails.insert(userId, thumbnail);
  return thumbnail;
}

QByteArray UserPictureEngineImpl::userPictureLastModifiedByUserIds(const QList<qint64> &userIds) {
  return dao()->selectUserPictureLastModifiedByUserIds(userIds);
}

qint64 UserPictureEngineImpl::userPictureLastModifiedByUserId(qint64 userId) {
  return dao()->selectUserPictureLastModifiedByUserId(userId);
}

qint64 UserPictureEngineImpl::userPictureCount() { return dao()->countUserPictures(); }

}  // namespace engine_impl
