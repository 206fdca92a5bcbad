/*
 * Implements picture storage for any table with the expected five columns, with the table and key
 * names supplied by the caller. The constructor formats the fixed SQL texts and creates the table;
 * most methods then fetch a cached statement by its text and bind to it. The digest is the
 * exception, as its text depends on the id list. It condenses ids and modification times into one
 * hash, so two sets of pictures can be compared without reading image data.
 */
#include "impl/PictureTable.h"

#include <QCryptographicHash>
#include <QtEndian>

#include "EntityIdToLastModifiedMap.h"
#include "SQLiteStatementWrapper.h"
#include "impl/DaoContext.h"

namespace storage_impl {

namespace {

// The fixed byte order keeps the digest the same on every processor: 256 becomes 00 01 followed by
// six zero bytes.
void appendInt64LittleEndian(QByteArray &bytes, qint64 value) {
  char buffer[8];
  qToLittleEndian(value, buffer);
  bytes.append(buffer, sizeof buffer);
}

}  // namespace

PictureTable::PictureTable(DaoContext *daoContext, const QString &tableName,
                           const QString &keyColumnName, const QString &createTableSql)
    : m_daoContext(daoContext),
      m_tableName(tableName),
      m_keyColumnName(keyColumnName),
      m_insertOrReplaceSql(QStringLiteral("INSERT OR REPLACE INTO %1 (%2, IMAGE_DATA, "
                                          "PROPERTIES, CREATED_UTC_MILLIS, "
                                          "LAST_MODIFIED_UTC_MILLIS) VALUES (?, ?, ?, ?, ?)")
                               .arg(tableName, keyColumnName)),
      m_deleteSql(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(tableName, keyColumnName)),
      m_selectSql(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(tableName, keyColumnName)),
      m_lastModifiedSql(QStringLiteral("SELECT LAST_MODIFIED_UTC_MILLIS FROM %1 WHERE %2 = ?")
                            .arg(tableName, keyColumnName)),
      m_countSql(QStringLiteral("SELECT COUNT (*) FROM %1").arg(tableName)) {
  // The caller's text must declare the columns in the order key, image, properties, created, last
  // modified, since selectByOwnerId() reads them by position.
  m_daoContext->exec(createTableSql);
}

void PictureTable::insertOrReplace(const Row &row) {
  SQLiteStatementWrapper statement(m_daoContext->statement(m_insertOrReplaceSql));
  statement.bind(row.ownerId);
  statement.bind(row.imageData);
  statement.bind(QByteArray());
  statement.bind(row.createdUtcMillis);
  statement.bind(row.lastModifiedUtcMillis);
  statement.exec();
}

void PictureTable::deleteByOwnerId(qint64 ownerId) {
  SQLiteStatementWrapper statement(m_daoContext->statement(m_deleteSql));
  statement.bind(ownerId);
  statement.exec();
}

bool PictureTable::selectByOwnerId(qint64 ownerId, Row *row) {
  SQLiteStatementWrapper statement(m_daoContext->statement(m_selectSql));
  statement.bind(ownerId);
  if (!statement.nextRow()) {
    // The caller's row is left untouched in this case.
    return false;
  }
  row->ownerId = statement.readInt64();
  row->imageData = statement.readByteArray();
  // The value is dropped, but the read is needed to move on to the creation time.
  statement.readByteArray();  // PROPERTIES: the record has no fields to read
  row->createdUtcMillis = statement.readInt64();
  row->lastModifiedUtcMillis = statement.readInt64();
  return true;
}

// The rows are sorted by key, so the order of `ownerIds` does not affect the result, and ids
// without a picture add nothing. In this text %1 is the key column and %2 the table, the reverse
// of the constructor's texts.
QByteArray PictureTable::lastModifiedDigest(const QList<qint64> &ownerIds) {
  // Built at run time, so prepared into a statement of its own rather than cached.
  const QString sqlText =
      QStringLiteral("SELECT %1, LAST_MODIFIED_UTC_MILLIS FROM %2 WHERE %1 IN (")
          .arg(m_keyColumnName, m_tableName) +
      int64ListToCommaSeparatedString(ownerIds, 10) +
      QStringLiteral(") ORDER BY %1 ASC").arg(m_keyColumnName);
  SQLiteStatementWrapper statement(sqlText, m_daoContext->database());
  QByteArray pairs;
  while (statement.nextRow()) {
    // Each row adds 16 bytes, first the id and then the modification time.
    appendInt64LittleEndian(pairs, statement.readInt64());
    appendInt64LittleEndian(pairs, statement.readInt64());
  }
  // If no row matched, this is the SHA-1 of zero bytes, not an empty array.
  return QCryptographicHash::hash(pairs, QCryptographicHash::Sha1);
}

qint64 PictureTable::lastModifiedByOwnerId(qint64 ownerId) {
  SQLiteStatementWrapper statement(m_daoContext->statement(m_lastModifiedSql));
  statement.bind(ownerId);
  // -1 means that the owner has no picture row.
  return statement.nextRow() ? statement.readInt64() : -1;
}

qint64 PictureTable::count() {
  SQLiteStatementWrapper statement(m_daoContext->statement(m_countSql));
  return statement.nextRow() ? statement.readInt64() : 0;
}

}  // namespace storage_impl
