/*
 * Keeps server properties as blobs, one row per type. TYPE is the primary key, so storing a type
 * again replaces its earlier data. A type that was never stored comes back as a default
 * ServerProperty.
 */
#include "impl/ServerPropertyDaoImpl.h"

#include "SQLiteStatementWrapper.h"
#include "impl/DaoContext.h"

namespace storage_impl {

ServerPropertyDaoImpl::ServerPropertyDaoImpl(DaoContext *daoContext) : m_daoContext(daoContext) {
  m_daoContext->exec(QStringLiteral(
      "CREATE TABLE IF NOT EXISTS SERVER_PROPERTY (TYPE INTEGER PRIMARY KEY, DATA BLOB)"));
}

void ServerPropertyDaoImpl::insertOrReplaceServerProperty(const ServerProperty &serverProperty) {
  SQLiteStatementWrapper statement(m_daoContext->statement(
      QStringLiteral("INSERT OR REPLACE INTO SERVER_PROPERTY (TYPE, DATA) VALUES (?, ?)")));
  statement.bind(serverProperty.type().toInt());
  statement.bind(serverProperty.data());
  statement.exec();
}

ServerProperty ServerPropertyDaoImpl::selectServerPropertyByType(ServerPropertyType type) {
  SQLiteStatementWrapper statement(
      m_daoContext->statement(QStringLiteral("SELECT * FROM SERVER_PROPERTY WHERE TYPE = ?")));
  statement.bind(type.toInt());
  if (!statement.nextRow()) {
    return ServerProperty();
  }
  // Type and data are read into locals in column order, since the reads name no column and C++
  // doesn't fix the order of argument evaluation.
  const ServerPropertyType storedType = ServerPropertyType::fromInt(statement.readInt32());
  const QByteArray data = statement.readByteArray();
  return ServerProperty(storedType, data);
}

}  // namespace storage_impl
