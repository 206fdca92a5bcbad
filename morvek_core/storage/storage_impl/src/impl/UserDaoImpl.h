/*
 * Declares the UserDao that works on a SQLite table through a DaoContext.
 */
#pragma once

#include "UserDao.h"

namespace storage_impl {

class DaoContext;

class UserDaoImpl : public UserDao {
 public:
  // Creates the table and its indexes when missing.
  explicit UserDaoImpl(DaoContext *daoContext);

  qint64 nextUserId() override;
  void insertOrReplaceUser(const User &user) override;
  void deleteUserByUserId(qint64 userId) override;
  User selectUserByUserId(qint64 userId) override;
  User selectUserByUserName(const QString &userName) override;
  UserSet selectAllUsers() override;
  UserSet selectUsersByAdminFlag(bool isAdmin) override;

 private:
  // Runs a parameterless query over whole USER rows for both set-returning selects.
  UserSet selectUsers(const QString &sqlText);

  // Held as a raw pointer and used by each query, so it must outlive this object.
  DaoContext *m_daoContext;
};

}  // namespace storage_impl
