/*
 * Stores typed binary items in LOCAL_DATA_ITEM and uses SQLite triggers to discard StorageCache
 * items once other data changes. Storing such an item installs the triggers, and deleting that
 * data type removes them. Both paths walk the same table list and the same three events, and build
 * names with the same function, so what one creates the other can find. Tables added after the
 * triggers were installed are covered only once another StorageCache item is stored.
 */
#include "impl/LocalDataItemDaoImpl.h"

#include "SQLiteStatementWrapper.h"
#include "impl/DaoContext.h"
#include "impl/IndexCreation.h"

namespace storage_impl {

namespace {

// These words serve both as the SQL event and as the end of the trigger name, so changing one
// would leave triggers already in the database out of reach of the drop.
const QString kEvents[] = {QStringLiteral("INSERT"), QStringLiteral("DELETE"),
                           QStringLiteral("UPDATE")};

// Column order here follows the CREATE TABLE text, because the selects use SELECT *.
LocalDataItem readLocalDataItem(SQLiteStatementWrapper &row) {
  const qint64 localDataItemId = row.readInt64();
  const LocalDataItemDataType dataType = LocalDataItemDataType::fromInt(row.readInt32());
  const QByteArray data = row.readByteArray();
  return LocalDataItem(localDataItemId, dataType, data);
}

// SQLite refuses triggers on its internal tables (sqlite_sequence, sqlite_stat1, ...), whose
// names begin with "sqlite_" in any letter case. Compared here rather than in SQL, where LIKE
// would read "_" as a wildcard.
bool isInternalTable(const QString &tableName) {
  return tableName.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive);
}

}  // namespace

LocalDataItemDaoImpl::LocalDataItemDaoImpl(DaoContext *daoContext) : m_daoContext(daoContext) {
  m_daoContext->exec(
      QStringLiteral("CREATE TABLE IF NOT EXISTS LOCAL_DATA_ITEM (LOCAL_DATA_ITEM_ID INTEGER "
                     "PRIMARY KEY, DATA_TYPE INTEGER NOT NULL, DATA BLOB)"));
  createIndexes(m_daoContext, QStringLiteral("LOCAL_DATA_ITEM"), {QStringLiteral("DATA_TYPE")});
}

// ID_COUNTER is not excluded from the trigger tables, so with triggers in place on it, taking an
// id deletes the stored StorageCache items. The id must therefore be taken before the item is
// inserted.
qint64 LocalDataItemDaoImpl::nextLocalDataItemId() {
  return m_daoContext->nextEntityId(EntityType::LocalDataItem);
}

void LocalDataItemDaoImpl::insertOrReplaceLocalDataItem(const LocalDataItem &localDataItem) {
  {
    SQLiteStatementWrapper statement(m_daoContext->statement(
        QStringLiteral("INSERT OR REPLACE INTO LOCAL_DATA_ITEM (LOCAL_DATA_ITEM_ID, DATA_TYPE, "
                       "DATA) VALUES (?, ?, ?)")));
    statement.bind(localDataItem.localDataItemId());
    statement.bind(localDataItem.dataType().toInt());
    statement.bind(localDataItem.data());
    statement.exec();
  }
  // Runs after each StorageCache insert, not just the first, so tables created since then get
  // their triggers too; those already present are left as they are.
  if (localDataItem.dataType() == LocalDataItemDataType::StorageCache) {
    createInvalidationTriggers();
  }
}

LocalDataItem LocalDataItemDaoImpl::selectLocalDataItemByLocalDataItemId(
    qint64 localDataItemId) {
  SQLiteStatementWrapper statement(m_daoContext->statement(
      QStringLiteral("SELECT * FROM LOCAL_DATA_ITEM WHERE LOCAL_DATA_ITEM_ID = ?")));
  statement.bind(localDataItemId);
  return statement.nextRow() ? readLocalDataItem(statement) : LocalDataItem();
}

QList<LocalDataItem> LocalDataItemDaoImpl::selectLocalDataItemsByDataType(
    LocalDataItemDataType dataType, int limit) {
  // Only -1 selects the text without LIMIT. A limit of 0 returns nothing, while SQLite treats
  // other negative limits as no upper bound.
  const bool isUnlimited = limit == -1;
  SQLiteStatementWrapper statement(m_daoContext->statement(
      isUnlimited ? QStringLiteral("SELECT * FROM LOCAL_DATA_ITEM WHERE DATA_TYPE = ? ORDER BY "
                                   "LOCAL_DATA_ITEM_ID ASC")
                  : QStringLiteral("SELECT * FROM LOCAL_DATA_ITEM WHERE DATA_TYPE = ? ORDER BY "
                                   "LOCAL_DATA_ITEM_ID ASC LIMIT ?")));
  statement.bind(dataType.toInt());
  // The unlimited text has a single placeholder, so there is no second value to bind.
  if (!isUnlimited) {
    statement.bind(limit);
  }
  QList<LocalDataItem> items;
  while (statement.nextRow()) {
    items.append(readLocalDataItem(statement));
  }
  return items;
}

void LocalDataItemDaoImpl::deleteLocalDataItemByLocalDataItemId(qint64 localDataItemId) {
  SQLiteStatementWrapper statement(m_daoContext->statement(
      QStringLiteral("DELETE FROM LOCAL_DATA_ITEM WHERE LOCAL_DATA_ITEM_ID = ?")));
  statement.bind(localDataItemId);
  statement.exec();
}

void LocalDataItemDaoImpl::deleteLocalDataItemsByDataType(LocalDataItemDataType dataType) {
  {
    SQLiteStatementWrapper statement(m_daoContext->statement(
        QStringLiteral("DELETE FROM LOCAL_DATA_ITEM WHERE DATA_TYPE = ?")));
    statement.bind(dataType.toInt());
    statement.exec();
  }
  // The triggers serve only StorageCache items, so once these are gone, later writes to other
  // tables need not pay for them.
  if (dataType == LocalDataItemDataType::StorageCache) {
    dropInvalidationTriggers();
  }
}

QStringList LocalDataItemDaoImpl::selectTableNames() {
  // LOCAL_DATA_ITEM must stay out of the list: a trigger on it would delete a StorageCache item as
  // soon as it was inserted.
  SQLiteStatementWrapper statement(m_daoContext->statement(
      QStringLiteral("SELECT name FROM sqlite_schema WHERE type == 'table' and name != "
                     "'LOCAL_DATA_ITEM' and name != 'sqlite_stat1'")));
  // The names are collected before any trigger is touched, so the schema is not being read while
  // it is changed.
  QStringList tableNames;
  while (statement.nextRow()) {
    const QString tableName = statement.readString();
    if (!isInternalTable(tableName)) {
      tableNames.append(tableName);
    }
  }
  return tableNames;
}

QString LocalDataItemDaoImpl::invalidationTriggerName(const QString &table,
                                                      const QString &event) {
  // ROOM with INSERT gives ON_ROOM_ROW_INSERT.
  return QLatin1String("ON_") + table + QLatin1String("_ROW_") + event;
}

void LocalDataItemDaoImpl::createInvalidationTrigger(const QString &table,
                                                     const QString &event) {
  // SQLite allows no bound parameters inside a trigger, so the data type number is written into
  // the text. The table name is joined in unquoted and must be a plain identifier.
  m_daoContext->exec(QLatin1String("CREATE TRIGGER IF NOT EXISTS ") +
                     invalidationTriggerName(table, event) + QLatin1String(" AFTER ") + event +
                     QLatin1String(" ON ") + table +
                     QLatin1String(" BEGIN DELETE FROM LOCAL_DATA_ITEM WHERE DATA_TYPE = ") +
                     QString::number(static_cast<int>(LocalDataItemDataType::StorageCache)) +
                     QLatin1String(";END"));
}

void LocalDataItemDaoImpl::dropInvalidationTrigger(const QString &table, const QString &event) {
  m_daoContext->exec(QLatin1String("DROP TRIGGER IF EXISTS ") +
                     invalidationTriggerName(table, event));
}

void LocalDataItemDaoImpl::createInvalidationTriggers() {
  for (const QString &table : selectTableNames()) {
    for (const QString &event : kEvents) {
      createInvalidationTrigger(table, event);
    }
  }
}

void LocalDataItemDaoImpl::dropInvalidationTriggers() {
  // The tables are listed afresh; a table dropped in the meantime took its triggers with it, so
  // nothing is left behind for it.
  for (const QString &table : selectTableNames()) {
    for (const QString &event : kEvents) {
      dropInvalidationTrigger(table, event);
    }
  }
}

}  // namespace storage_impl
