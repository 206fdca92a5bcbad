#include "impl/TransactionAutomator.h"

#include <QDebug>
#include <QThread>

#include "DataLayerException.h"
#include "SQLiteDatabase.h"
#include "TurnCommitGate.h"

namespace storage_impl {

TransactionAutomator::TransactionAutomator(SQLiteDatabase *database)
    : QObject(nullptr),
      m_database(database),
      m_commitTimer(this),
      m_gate(&TurnCommitGate::current()) {
  m_commitTimer.setSingleShot(true);
  m_commitTimer.setInterval(0);
  connect(&m_commitTimer, &QTimer::timeout, this, &TransactionAutomator::commitTurn);
  m_database->setFailureHandler([this] { onStatementFailed(); });
}

TransactionAutomator::~TransactionAutomator() {
  m_database->setFailureHandler({});
  if (!m_commitTimer.isActive()) {
    return;
  }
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
  m_isGateHeld = true;
  m_gate->onTransactionOpened();
  m_database->exec(QStringLiteral("BEGIN TRANSACTION"));
  m_isTransactionOpen = true;
}

void TransactionAutomator::commitBeforeFatalExit() {
  if (!m_commitTimer.isActive()) {
    return;
  }
  try {
    runCommit();
  } catch (const DataLayerException &exception) {
    qCritical().noquote() << exception.toString();
  }
}

void TransactionAutomator::commit() {
  m_commitTimer.stop();
  try {
    runCommit();
  } catch (const DataLayerException &) {
    closeGate(false);
    throw;
  }
  closeGate(true);
}

void TransactionAutomator::commitTurn() {
  try {
    commit();
  } catch (const DataLayerException &exception) {
    // A full disk fails every turn until space comes back: one line says why.
    if (!m_isCommitFailing) {
      m_isCommitFailing = true;
      qCritical().noquote() << kCommitFailedText << exception.toString();
    }
    return;
  }
  if (m_isCommitFailing) {
    m_isCommitFailing = false;
    qInfo() << "Storage writes are committed again.";
  }
}

void TransactionAutomator::runCommit() {
  try {
    m_database->exec(QStringLiteral("COMMIT"));
  } catch (const DataLayerException &) {
    m_isTransactionOpen = false;
    // Left open, the turn's writes would go out with a later turn's COMMIT after their answers
    // said they failed.
    if (m_database->isInTransaction()) {
      try {
        m_database->exec(QStringLiteral("ROLLBACK"));
      } catch (const DataLayerException &exception) {
        qCritical().noquote() << exception.toString();
      }
      emit transactionRolledBack();
    }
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
  closeGate(false);
}

void TransactionAutomator::closeGate(bool isCommitted) {
  // A fatal exit's COMMIT on another thread leaves the gate of this one alone.
  if (!m_isGateHeld || QThread::currentThread() != thread()) {
    return;
  }
  m_isGateHeld = false;
  if (isCommitted) {
    m_gate->onTransactionCommitted();
  } else {
    m_gate->onTransactionFailed();
  }
}

}  // namespace storage_impl
