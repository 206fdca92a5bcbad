#pragma once

#include "UserSessionSnapshotDao.h"

namespace storage_impl {

class DaoContext;

// A session id is stored as the BLOB of its lower-case hex characters. The column is declared
// TEXT, but SQLite never equals a BLOB with a TEXT, so every path must bind that same BLOB.
class UserSessionSnapshotDaoImpl : public UserSessionSnapshotDao {
 public:
  // Creates the table when missing.
  explicit UserSessionSnapshotDaoImpl(DaoContext *daoContext);

  QList<UserSessionSnapshot> selectAllUserSessionSnapshots() override;
  void insertUserSessionSnapshot(const UserSessionSnapshot &userSessionSnapshot) override;
  void deleteUserSessionSnapshotByUserSessionId(const QByteArray &userSessionId) override;
  void deleteUserSessionSnapshotsByUserId(qint64 userId) override;
  void deleteAllUserSessionSnapshots() override;

 private:
  DaoContext *m_daoContext;
};

}  // namespace storage_impl
