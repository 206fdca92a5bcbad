/*
 * Stores one download task per attachment in ATTACHMENT_DOWNLOAD_TASK and turns rows back into
 * task objects. The constructor creates the table, so the other methods can rely on it. Each of
 * them gets its statement from the shared DaoContext, binds the values in placeholder order and
 * runs it; both selects go through the same row reader.
 */
#include "impl/AttachmentDownloadTaskDaoImpl.h"

#include "SQLiteStatementWrapper.h"
#include "impl/DaoContext.h"

namespace storage_impl {

namespace {

// Expects a row already fetched with nextRow(). Each read takes the next column, so the order must
// match the CREATE TABLE below, because the selects use SELECT *. The named locals fix that order;
// as constructor arguments, the reads could be evaluated in any order.
AttachmentDownloadTask readDownloadTask(SQLiteStatementWrapper &row) {
  const qint64 attachmentId = row.readInt64();
  const QString filePathName = row.readString();
  const AttachmentDownloadTaskState state = AttachmentDownloadTaskState::fromInt(row.readInt32());
  return AttachmentDownloadTask(attachmentId, filePathName, state);
}

}  // namespace

AttachmentDownloadTaskDaoImpl::AttachmentDownloadTaskDaoImpl(DaoContext *daoContext)
    : m_daoContext(daoContext) {
  // ATTACHMENT_ID is the primary key, so an attachment has at most one download task.
  m_daoContext->exec(QStringLiteral(
      "CREATE TABLE IF NOT EXISTS ATTACHMENT_DOWNLOAD_TASK (ATTACHMENT_ID INTEGER PRIMARY KEY, "
      "FILE_PATH_NAME TEXT, STATE INTEGER NOT NULL, FOREIGN KEY (ATTACHMENT_ID) REFERENCES "
      "ATTACHMENT (ATTACHMENT_ID))"));
}

void AttachmentDownloadTaskDaoImpl::insertOrReplaceAttachmentDownloadTask(
    const AttachmentDownloadTask &task) {
  // A second task for the same attachment replaces the whole row, path and state included.
  SQLiteStatementWrapper statement(m_daoContext->statement(
      QStringLiteral("INSERT OR REPLACE INTO ATTACHMENT_DOWNLOAD_TASK (ATTACHMENT_ID, "
                     "FILE_PATH_NAME, STATE ) VALUES (?, ?, ?)")));
  statement.bind(task.attachmentId());
  statement.bind(task.filePathName());
  statement.bind(task.state().toInt());
  statement.exec();
}

void AttachmentDownloadTaskDaoImpl::deleteAttachmentDownloadTaskByAttachmentId(
    qint64 attachmentId) {
  SQLiteStatementWrapper statement(m_daoContext->statement(
      QStringLiteral("DELETE FROM ATTACHMENT_DOWNLOAD_TASK WHERE ATTACHMENT_ID = ?")));
  statement.bind(attachmentId);
  statement.exec();
}

AttachmentDownloadTask AttachmentDownloadTaskDaoImpl::selectAttachmentDownloadTaskByAttachmentId(
    qint64 attachmentId) {
  SQLiteStatementWrapper statement(m_daoContext->statement(
      QStringLiteral("SELECT * FROM ATTACHMENT_DOWNLOAD_TASK WHERE ATTACHMENT_ID = ?")));
  statement.bind(attachmentId);
  // An attachment without a task gives a default-constructed object, not an error.
  return statement.nextRow() ? readDownloadTask(statement) : AttachmentDownloadTask();
}

// There is no ORDER BY, so callers must not depend on the order of the list.
QList<AttachmentDownloadTask> AttachmentDownloadTaskDaoImpl::selectAllAttachmentDownloadTasks() {
  SQLiteStatementWrapper statement(
      m_daoContext->statement(QStringLiteral("SELECT * FROM ATTACHMENT_DOWNLOAD_TASK")));
  QList<AttachmentDownloadTask> tasks;
  while (statement.nextRow()) {
    tasks.append(readDownloadTask(statement));
  }
  return tasks;
}

}  // namespace storage_impl
