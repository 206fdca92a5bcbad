#pragma once

#include <QString>
#include <QtGlobal>

#include "User.h"
#include "UserSet.h"

// The table USER.
class UserDao {
 public:
  virtual ~UserDao() = default;

  virtual qint64 nextUserId() = 0;
  // Writes the user under its id. A user name that another id holds raises DataLayerException
  // and changes nothing: no other user is ever removed by this.
  virtual void insertOrReplaceUser(const User &user) = 0;
  virtual void deleteUserByUserId(qint64 userId) = 0;
  // The null user when there is no row.
  virtual User selectUserByUserId(qint64 userId) = 0;
  // Exact, case-sensitive match; the null user when there is none.
  virtual User selectUserByUserName(const QString &userName) = 0;
  virtual UserSet selectAllUsers() = 0;
  virtual UserSet selectUsersByAdminFlag(bool isAdmin) = 0;
};
