#include "impl/UserCache.h"

namespace storage_cache_impl {

UserCache::UserCache(UserDao *userDao) : m_userDao(userDao) {}

UserCache::~UserCache() = default;

qint64 UserCache::nextUserId() { return m_userDao->nextUserId(); }

void UserCache::insertOrReplaceUser(const User &user) {
  m_userDao->insertOrReplaceUser(user);
  index().insert(user);
}

void UserCache::deleteUserByUserId(qint64 userId) {
  m_userDao->deleteUserByUserId(userId);
  index().remove(userId);
}

User UserCache::selectUserByUserId(qint64 userId) { return index().userByUserId(userId); }

User UserCache::selectUserByUserName(const QString &userName) {
  return index().userByUserName(userName);
}

UserSet UserCache::selectAllUsers() { return index().userSet(); }

UserSet UserCache::selectUsersByAdminFlag(bool isAdmin) {
  return index().userSet().usersByIsAdmin(isAdmin);
}

void UserCache::clear() { m_userIndexPtr.reset(); }

QString UserCache::toString() const {
  const qsizetype count = m_userIndexPtr ? m_userIndexPtr->userSet().size() : 0;
  return QStringLiteral("UserCache[%1]").arg(count);
}

// A load that throws leaves the cache unloaded, so the next access tries again.
UserIndex &UserCache::index() {
  if (!m_userIndexPtr) {
    m_userIndexPtr = std::make_unique<UserIndex>(m_userDao->selectAllUsers());
  }
  return *m_userIndexPtr;
}

}  // namespace storage_cache_impl
