#include "impl/UserPictureCache.h"

namespace storage_cache_impl {

UserPictureCache::UserPictureCache(UserPictureDao *userPictureDao)
    : m_userPictureDao(userPictureDao) {}

UserPictureCache::~UserPictureCache() = default;

void UserPictureCache::insertOrReplaceUserPicture(const UserPicture &userPicture) {
  m_userPictureDao->insertOrReplaceUserPicture(userPicture);
}

void UserPictureCache::deleteUserPictureByUserId(qint64 userId) {
  m_userPictureDao->deleteUserPictureByUserId(userId);
}

UserPicture UserPictureCache::selectUserPictureByUserId(qint64 userId) {
  return m_userPictureDao->selectUserPictureByUserId(userId);
}

QByteArray UserPictureCache::selectUserPictureLastModifiedByUserIds(
    const QList<qint64> &userIds) {
  return m_userPictureDao->selectUserPictureLastModifiedByUserIds(userIds);
}

qint64 UserPictureCache::selectUserPictureLastModifiedByUserId(qint64 userId) {
  return m_userPictureDao->selectUserPictureLastModifiedByUserId(userId);
}

qint64 UserPictureCache::countUserPictures() { return m_userPictureDao->countUserPictures(); }

QString UserPictureCache::toString() const { return QStringLiteral("UserPictureCache[0]"); }

}  // namespace storage_cache_impl
