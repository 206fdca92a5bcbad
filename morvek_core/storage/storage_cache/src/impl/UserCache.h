#pragma once

#include <QString>
#include <memory>

#include "UserDao.h"
#include "impl/UserIndex.h"

namespace storage_cache_impl {

// Holds the whole USER table once read: the first operation that needs memory loads it, and
// from then on reads never reach the database. Writes reach the DAO first, memory after.
class UserCache : public UserDao {
 public:
  // `userDao` is the SQLite DAO; not owned.
  explicit UserCache(UserDao *userDao);
  ~UserCache() override;

  qint64 nextUserId() override;
  void insertOrReplaceUser(const User &user) override;
  void deleteUserByUserId(qint64 userId) override;
  User selectUserByUserId(qint64 userId) override;
  User selectUserByUserName(const QString &userName) override;
  UserSet selectAllUsers() override;
  UserSet selectUsersByAdminFlag(bool isAdmin) override;

  // Forgets the table; the next access reads it again.
  void clear();
  QString toString() const;

 private:
  UserIndex &index();

  UserDao *m_userDao;
  std::unique_ptr<UserIndex> m_userIndexPtr;
};

}  // namespace storage_cache_impl
