#include "impl/TransactionAutomator.h"

#include <QDebug>

#include "DataLayerException.h"
#include "SQLiteDatabase.h"

namespace storage_impl {

TransactionAutomator::TransactionAutomator(SQLiteDatabase *database)
    : QObject(nullptr), m_database(database), m_commitTimer(this) {
  m_commitTimer.setSingleShot(true);
  m_commitTimer.setInterval(0);
  connect(&m_commitTimer, &QTimer::timeout, this, &TransactionAutomator::commit);
  m_database->setFailureHandler([this] { onStatementFailed(); });
}

TransactionAutomator::~TransactionAutomator() {
  m_database->setFailureHandler({});
  if (!m_commitTimer.isActive()) {
    return;
  }
  m_commitTimer.stop();
  try {
    commit();
  } catch (const DataLayerException &exception) {
    qCritical().noquote() << exception.toString();
  }
}

void TransactionAutomator::ensureTransaction() {
  if (m_commitTimer.isActive()) {
    return;
  }
  // The timer runs before BEGIN, so a failed BEGIN still gets its COMMIT attempt at the end of
  // the turn and the automator returns to idle.
  m_commitTimer.start();
  m_database->exec(QStringLiteral("BEGIN TRANSACTION"));
  m_isTransactionOpen = true;
}

void TransactionAutomator::commitBeforeFatalExit() {
  if (!m_commitTimer.isActive()) {
    return;
  }
  try {
    commit();
  } catch (const DataLayerException &exception) {
    qCritical().noquote() << exception.toString();
  }
}

void TransactionAutomator::commit() {
  try {
    m_database->exec(QStringLiteral("COMMIT"));
  } catch (const DataLayerException &) {
    m_isTransactionOpen = false;
    throw;
  }
  m_isTransactionOpen = false;
}

// SQLite undoes just the failed statement for most errors, and the whole transaction for a
// few (a full disk, an I/O error, out of memory); only its autocommit state tells which.
void TransactionAutomator::onStatementFailed() {
  if (!m_isTransactionOpen || m_database->isInTransaction()) {
    return;
  }
  m_isTransactionOpen = false;
  m_commitTimer.stop();
  emit transactionRolledBack();
}

}  // namespace storage_impl
