/*
 * Keeps the upload side of attachment transfers in ATTACHMENT_UPLOAD_TASK, one row per attachment.
 * Construction creates the table before any query can be prepared against it. After that, writes
 * bind a task's fields to a statement from the DaoContext, and reads pass fetched rows through a
 * common reader that rebuilds the task.
 */
#include "impl/AttachmentUploadTaskDaoImpl.h"

#include "SQLiteStatementWrapper.h"
#include "impl/DaoContext.h"

namespace storage_impl {

namespace {

// The reads advance through the columns id, path, state, which is the order of the CREATE TABLE
// text. Reordering either one without the other would put values in the wrong fields, since SELECT
// * names no columns.
AttachmentUploadTask readUploadTask(SQLiteStatementWrapper &row) {
  const qint64 attachmentId = row.readInt64();
  const QString filePathName = row.readString();
  const AttachmentUploadTaskState state = AttachmentUploadTaskState::fromInt(row.readInt32());
  return AttachmentUploadTask(attachmentId, filePathName, state);
}

}  // namespace

AttachmentUploadTaskDaoImpl::AttachmentUploadTaskDaoImpl(DaoContext *daoContext)
    : m_daoContext(daoContext) {
  // The foreign key ties a task to an ATTACHMENT row; SQLite checks it only on connections where
  // foreign key enforcement is on.
  m_daoContext->exec(QStringLiteral(
      "CREATE TABLE IF NOT EXISTS ATTACHMENT_UPLOAD_TASK (ATTACHMENT_ID INTEGER PRIMARY KEY, "
      "FILE_PATH_NAME TEXT, STATE INTEGER NOT NULL, FOREIGN KEY (ATTACHMENT_ID) REFERENCES "
      "ATTACHMENT (ATTACHMENT_ID))"));
}

void AttachmentUploadTaskDaoImpl::insertOrReplaceAttachmentUploadTask(
    const AttachmentUploadTask &task) {
  // The primary key decides between insert and replace, so saving a new state also needs the path
  // filled in.
  SQLiteStatementWrapper statement(m_daoContext->statement(
      QStringLiteral("INSERT OR REPLACE INTO ATTACHMENT_UPLOAD_TASK (ATTACHMENT_ID, "
                     "FILE_PATH_NAME, STATE ) VALUES (?, ?, ?)")));
  statement.bind(task.attachmentId());
  statement.bind(task.filePathName());
  statement.bind(task.state().toInt());
  statement.exec();
}

void AttachmentUploadTaskDaoImpl::deleteAttachmentUploadTaskByAttachmentId(
    qint64 attachmentId) {
  SQLiteStatementWrapper statement(m_daoContext->statement(
      QStringLiteral("DELETE FROM ATTACHMENT_UPLOAD_TASK WHERE ATTACHMENT_ID = ?")));
  statement.bind(attachmentId);
  statement.exec();
}

AttachmentUploadTask AttachmentUploadTaskDaoImpl::selectAttachmentUploadTaskByAttachmentId(
    qint64 attachmentId) {
  SQLiteStatementWrapper statement(m_daoContext->statement(
      QStringLiteral("SELECT * FROM ATTACHMENT_UPLOAD_TASK WHERE ATTACHMENT_ID = ?")));
  statement.bind(attachmentId);
  // When no row matches, the caller receives a default-constructed task.
  return statement.nextRow() ? readUploadTask(statement) : AttachmentUploadTask();
}

// An empty table gives an empty list; row order is unspecified.
QList<AttachmentUploadTask> AttachmentUploadTaskDaoImpl::selectAllAttachmentUploadTasks() {
  SQLiteStatementWrapper statement(
      m_daoContext->statement(QStringLiteral("SELECT * FROM ATTACHMENT_UPLOAD_TASK")));
  QList<AttachmentUploadTask> tasks;
  while (statement.nextRow()) {
    tasks.append(readUploadTask(statement));
  }
  return tasks;
}

}  // namespace storage_impl
