#pragma once

#include <QHash>
#include <QString>
#include <QtGlobal>

#include "User.h"
#include "UserSet.h"

namespace storage_cache_impl {

// Every user by id and by exact user name. Each user of the set has one name entry under its
// current name, and no name entry points to a user that the set does not hold.
class UserIndex {
 public:
  UserIndex() = default;
  // The whole table at once: the same index as inserting each user in order, built without
  // looking up each user first.
  explicit UserIndex(const UserSet &users);

  // Replaces a stored user of the same id; its old name stops finding it.
  void insert(const User &user);
  // Nothing happens when no user has the id.
  void remove(qint64 userId);

  // The null user when absent.
  User userByUserId(qint64 userId) const { return m_userSet.userByUserId(userId); }
  User userByUserName(const QString &userName) const;
  const UserSet &userSet() const { return m_userSet; }

 private:
  UserSet m_userSet;
  QHash<QString, qint64> m_userIdsByUserName;
};

}  // namespace storage_cache_impl
