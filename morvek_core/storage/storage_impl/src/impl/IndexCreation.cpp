/*
 * Builds and runs one CREATE INDEX statement per column; existing indexes are kept, so it can run
 * at each start.
 */
#include "impl/IndexCreation.h"

#include "impl/DaoContext.h"

namespace storage_impl {

void createIndexes(DaoContext *daoContext, const QString &tableName,
                   const QStringList &columnNames) {
  for (const QString &columnName : columnNames) {
    // LOCAL_DATA_ITEM with DATA_TYPE gives IDX_LOCAL_DATA_ITEM_DATA_TYPE.
    daoContext->exec(QLatin1String("CREATE INDEX IF NOT EXISTS IDX_") + tableName +
                     QLatin1Char('_') + columnName + QLatin1String(" ON ") + tableName +
                     QLatin1Char('(') + columnName + QLatin1Char(')'));
  }
}

}  // namespace storage_impl
