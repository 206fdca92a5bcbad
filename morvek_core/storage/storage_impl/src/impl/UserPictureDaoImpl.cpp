/*
 * Stores one picture per user by translating between UserPicture and the generic rows of a
 * PictureTable. The table object receives its name, key column and CREATE statement once, in the
 * constructor, and the methods then delegate to it with the user id as owner id.
 */
#include "impl/UserPictureDaoImpl.h"

namespace storage_impl {

UserPictureDaoImpl::UserPictureDaoImpl(DaoContext *daoContext)
    : m_table(daoContext, QStringLiteral("USER_PICTURE"), QStringLiteral("USER_ID"),
              QStringLiteral("CREATE TABLE IF NOT EXISTS USER_PICTURE (USER_ID INTEGER PRIMARY "
                             "KEY, IMAGE_DATA BLOB, PROPERTIES BLOB, CREATED_UTC_MILLIS INTEGER "
                             "NOT NULL, LAST_MODIFIED_UTC_MILLIS INTEGER NOT NULL, FOREIGN KEY "
                             "(USER_ID) REFERENCES USER (USER_ID))")) {}

void UserPictureDaoImpl::insertOrReplaceUserPicture(const UserPicture &userPicture) {
  // The picture's properties are not copied into the row; only the owner, the image and the two
  // times are.
  PictureTable::Row row;
  row.ownerId = userPicture.userId();
  row.imageData = userPicture.imageData();
  row.createdUtcMillis = userPicture.createdUtcMillis();
  row.lastModifiedUtcMillis = userPicture.lastModifiedUtcMillis();
  m_table.insertOrReplace(row);
}

void UserPictureDaoImpl::deleteUserPictureByUserId(qint64 userId) {
  m_table.deleteByOwnerId(userId);
}

UserPicture UserPictureDaoImpl::selectUserPictureByUserId(qint64 userId) {
  PictureTable::Row row;
  // The row is used only when the lookup succeeds; a user without a picture gets a default
  // UserPicture.
  if (!m_table.selectByOwnerId(userId, &row)) {
    return UserPicture();
  }
  // The properties are default-constructed here rather than taken from the row.
  return UserPicture(row.ownerId, row.imageData, UserPictureProperties(), row.createdUtcMillis,
                     row.lastModifiedUtcMillis);
}

QByteArray UserPictureDaoImpl::selectUserPictureLastModifiedByUserIds(
    const QList<qint64> &userIds) {
  return m_table.lastModifiedDigest(userIds);
}

qint64 UserPictureDaoImpl::selectUserPictureLastModifiedByUserId(qint64 userId) {
  return m_table.lastModifiedByOwnerId(userId);
}

qint64 UserPictureDaoImpl::countUserPictures() {
  return m_table.count();
}

}  // namespace storage_impl
