#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

class SQLiteStatementWrapper;

namespace storage_impl {

class DaoContext;

// What the user and the room picture tables share: the same columns under another table and
// key name (USER_PICTURE/USER_ID, ROOM_PICTURE/ROOM_ID).
class PictureTable {
 public:
  struct Row {
    qint64 ownerId = 0;
    QByteArray imageData;
    qint64 createdUtcMillis = 0;
    qint64 lastModifiedUtcMillis = 0;
  };

  // Creates the table when missing. The SQL texts are built once here, so the statement cache
  // sees the same fixed texts on every call.
  PictureTable(DaoContext *daoContext, const QString &tableName, const QString &keyColumnName,
               const QString &createTableSql);

  // The picture properties have no fields, so PROPERTIES is written as a zero-length BLOB.
  void insertOrReplace(const Row &row);
  void deleteByOwnerId(qint64 ownerId);
  // False when there is no row.
  bool selectByOwnerId(qint64 ownerId, Row *row);
  QByteArray lastModifiedDigest(const QList<qint64> &ownerIds);
  qint64 lastModifiedByOwnerId(qint64 ownerId);
  qint64 count();

 private:
  DaoContext *m_daoContext;
  QString m_tableName;
  QString m_keyColumnName;
  QString m_insertOrReplaceSql;
  QString m_deleteSql;
  QString m_selectSql;
  QString m_lastModifiedSql;
  QString m_countSql;
};

}  // namespace storage_impl
