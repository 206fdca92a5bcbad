#pragma once

#include <QString>
#include <QStringList>

namespace storage_impl {

class DaoContext;

// One index per column, in list order, named IDX_<table>_<column>.
void createIndexes(DaoContext *daoContext, const QString &tableName,
                   const QStringList &columnNames);

}  // namespace storage_impl
