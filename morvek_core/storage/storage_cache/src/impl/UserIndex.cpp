#include "impl/UserIndex.h"

namespace storage_cache_impl {

UserIndex::UserIndex(const UserSet &users) : m_userSet(users) {
  m_userIdsByUserName.reserve(users.size());
  for (const User &user : users) {
    m_userIdsByUserName.insert(user.userName(), user.userId());
  }
}

void UserIndex::insert(const User &user) {
  const User stored = m_userSet.userByUserId(user.userId());
  if (!stored.isNull()) {
    m_userIdsByUserName.remove(stored.userName());
  }
  m_userSet.insert(user);
  m_userIdsByUserName.insert(user.userName(), user.userId());
}

// By the invariant the stored user's name is the only entry that can point to the id, so one
// hash removal does what a scan of every entry would.
void UserIndex::remove(qint64 userId) {
  const User stored = m_userSet.userByUserId(userId);
  if (stored.isNull()) {
    return;
  }
  m_userSet.removeByUserId(userId);
  const auto it = m_userIdsByUserName.constFind(stored.userName());
  if (it != m_userIdsByUserName.cend() && it.value() == userId) {
    m_userIdsByUserName.erase(it);
  }
}

User UserIndex::userByUserName(const QString &userName) const {
  return m_userSet.userByUserId(m_userIdsByUserName.value(userName, -1));
}

}  // namespace storage_cache_impl
