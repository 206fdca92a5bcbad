/*
 * Stores attachments as rows of the table ATTACHMENT and turns rows back into objects, sets and
 * maps. The constructor creates the table and its indexes, so the other methods can rely on them.
 * Each method gets its statement from the shared context, or builds one on the context's database
 * when the text varies, then binds the placeholders from left to right and runs it or walks its
 * rows. The row readers at the top take columns by position, which ties them to the column order
 * of the table and of the SELECT texts.
 */
#include "impl/AttachmentDaoImpl.h"

#include "EntityPageList.h"
#include "SQLiteStatementWrapper.h"
#include "impl/DaoContext.h"
#include "impl/IndexCreation.h"

namespace storage_impl {

namespace {

// Each read takes the next column, so the ten reads must follow the column order of CREATE TABLE,
// which SELECT * returns. They are separate statements because C++ leaves the order of evaluating
// constructor arguments open, and reads placed there could swap columns.
Attachment readAttachment(SQLiteStatementWrapper &row) {
  const qint64 attachmentId = row.readInt64();
  const qint64 textMessageId = row.readInt64();
  const qint64 roomId = row.readInt64();
  // The counterpart of toInt() in the insert and the update: the numbers are stored in the file,
  // so an existing state must keep its number.
  const AttachmentState attachmentState = AttachmentState::fromInt(row.readInt32());
  const QString fileName = row.readString();
  const qint64 fileSize = row.readInt64();
  const QByteArray fileChecksum = row.readByteArray();
  const AttachmentProperties properties = AttachmentProperties::fromByteArray(row.readByteArray());
  const qint64 createdUtcMillis = row.readInt64();
  const qint64 lastModifiedUtcMillis = row.readInt64();
  return Attachment(attachmentId, textMessageId, roomId, attachmentState, fileName, fileSize,
                    fileChecksum, properties, createdUtcMillis, lastModifiedUtcMillis);
}

// Whatever order the rows come in, the set orders by ascending id.
AttachmentSet readAttachments(SQLiteStatementWrapper &statement) {
  AttachmentSet attachments;
  while (statement.nextRow()) {
    attachments.insert(readAttachment(statement));
  }
  return attachments;
}

EntityIdToLastModifiedMap readIdToLastModified(SQLiteStatementWrapper &statement) {
  EntityIdToLastModifiedMap map;
  while (statement.nextRow()) {
    // Read into a local first: as two arguments of one call the reads could run in either order,
    // and the id and the time might change places.
    const qint64 id = statement.readInt64();
    map.insert(id, statement.readInt64());
  }
  return map;
}

}  // namespace

// IF NOT EXISTS leaves a table from an earlier start as it is, so a column added to this text does
// not reach existing files. With foreign keys enforced, a row needs its message and its room to
// exist, and neither can be deleted while an attachment still refers to it. ATTACHMENT_ID, as
// INTEGER PRIMARY KEY, is the row id itself and needs no index.
AttachmentDaoImpl::AttachmentDaoImpl(DaoContext *daoContext) : m_daoContext(daoContext) {
  m_daoContext->exec(QStringLiteral(
      "CREATE TABLE IF NOT EXISTS ATTACHMENT (ATTACHMENT_ID INTEGER PRIMARY KEY, TEXT_MESSAGE_ID "
      "INTEGER NOT NULL, ROOM_ID INTEGER NOT NULL, ATTACHMENT_STATE INTEGER NOT NULL, FILE_NAME "
      "TEXT, FILE_SIZE INTEGER NOT NULL, FILE_CHECKSUM BLOB, PROPERTIES BLOB, CREATED_UTC_MILLIS "
      "INTEGER NOT NULL, LAST_MODIFIED_UTC_MILLIS INTEGER NOT NULL, FOREIGN KEY (TEXT_MESSAGE_ID) "
      "REFERENCES TEXT_MESSAGE (TEXT_MESSAGE_ID), FOREIGN KEY (ROOM_ID) REFERENCES ROOM "
      "(ROOM_ID))"));
  // These columns serve the look-ups by message and by room, and also the foreign key checks:
  // without an index, deleting a message or a room would scan this table for rows that refer to
  // it. ATTACHMENT_STATE gets none, which is why selecting by state reads the whole table.
  createIndexes(m_daoContext, QStringLiteral("ATTACHMENT"),
                {QStringLiteral("TEXT_MESSAGE_ID"), QStringLiteral("ROOM_ID")});
}

// Only draws the id; the row comes into being with insertAttachment.
qint64 AttachmentDaoImpl::nextAttachmentId() {
  return m_daoContext->nextEntityId(EntityType::Attachment);
}

void AttachmentDaoImpl::insertAttachment(const Attachment &attachment) {
  SQLiteStatementWrapper statement(m_daoContext->statement(QStringLiteral(
      "INSERT INTO ATTACHMENT (ATTACHMENT_ID, TEXT_MESSAGE_ID, ROOM_ID, ATTACHMENT_STATE, "
      "FILE_NAME, FILE_SIZE, FILE_CHECKSUM, PROPERTIES, CREATED_UTC_MILLIS, "
      "LAST_MODIFIED_UTC_MILLIS ) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")));
  // The binds carry no position, so they must keep the order of the column list above.
  statement.bind(attachment.attachmentId());
  statement.bind(attachment.textMessageId());
  statement.bind(attachment.roomId());
  statement.bind(attachment.attachmentState().toInt());
  statement.bind(attachment.fileName());
  statement.bind(attachment.fileSize());
  statement.bind(attachment.fileChecksum());
  statement.bind(attachment.properties().toByteArray());
  statement.bind(attachment.createdUtcMillis());
  statement.bind(attachment.lastModifiedUtcMillis());
  statement.exec();
}

// Overwrites every column except the id, the creation time included, so the caller has to pass a
// complete attachment and not just the changed fields.
void AttachmentDaoImpl::updateAttachment(const Attachment &attachment) {
  SQLiteStatementWrapper statement(m_daoContext->statement(QStringLiteral(
      "UPDATE ATTACHMENT SET TEXT_MESSAGE_ID = ?, ROOM_ID = ?, ATTACHMENT_STATE = ?, FILE_NAME "
      "= ?, FILE_SIZE = ?, FILE_CHECKSUM = ?, PROPERTIES = ?, CREATED_UTC_MILLIS = ?, "
      "LAST_MODIFIED_UTC_MILLIS = ? WHERE ATTACHMENT_ID = ?")));
  statement.bind(attachment.textMessageId());
  statement.bind(attachment.roomId());
  statement.bind(attachment.attachmentState().toInt());
  statement.bind(attachment.fileName());
  statement.bind(attachment.fileSize());
  statement.bind(attachment.fileChecksum());
  statement.bind(attachment.properties().toByteArray());
  statement.bind(attachment.createdUtcMillis());
  statement.bind(attachment.lastModifiedUtcMillis());
  // Bound last, unlike in the insert, because the WHERE placeholder is the tenth in the text.
  statement.bind(attachment.attachmentId());
  statement.exec();
}

void AttachmentDaoImpl::deleteAttachmentByAttachmentId(qint64 attachmentId) {
  deleteByInt64(QStringLiteral("DELETE FROM ATTACHMENT WHERE ATTACHMENT_ID = ?"), attachmentId);
}

// Has to come before the room's own row is deleted, which the foreign key would otherwise refuse.
void AttachmentDaoImpl::deleteAttachmentsByRoomId(qint64 roomId) {
  deleteByInt64(QStringLiteral("DELETE FROM ATTACHMENT WHERE ROOM_ID = ?"), roomId);
}

Attachment AttachmentDaoImpl::selectAttachmentByAttachmentId(qint64 attachmentId) {
  SQLiteStatementWrapper statement(m_daoContext->statement(
      QStringLiteral("SELECT * FROM ATTACHMENT WHERE ATTACHMENT_ID = ?")));
  statement.bind(attachmentId);
  // The id is the primary key, so there is at most one row and a single step is enough.
  return statement.nextRow() ? readAttachment(statement) : Attachment();
}

AttachmentSet AttachmentDaoImpl::selectAttachmentsByTextMessageId(qint64 textMessageId) {
  SQLiteStatementWrapper statement(m_daoContext->statement(QStringLiteral(
      "SELECT * FROM ATTACHMENT WHERE TEXT_MESSAGE_ID = ? ORDER BY ATTACHMENT_ID ASC")));
  statement.bind(textMessageId);
  return readAttachments(statement);
}

// The text changes with the ids, so it is prepared for this call only and never cached.
AttachmentSet AttachmentDaoImpl::selectAttachmentsByAttachmentIds(
    const QList<qint64> &attachmentIds) {
  // Only decimal numbers are joined into the text, never strings. A repeated id matches its row
  // once: 7, 3, 7 yields the attachments 3 and 7. SQLite also accepts an empty IN list, which
  // matches nothing.
  SQLiteStatementWrapper statement(
      QStringLiteral("SELECT * FROM ATTACHMENT WHERE ATTACHMENT_ID IN (") +
          int64ListToCommaSeparatedString(attachmentIds, 10) +
          QStringLiteral(") ORDER BY ATTACHMENT_ID ASC"),
      m_daoContext->database());
  return readAttachments(statement);
}

EntityIdToLastModifiedMap AttachmentDaoImpl::selectAttachmentIdToLastModifiedByRoomIdAndRange(
    qint64 roomId, const EntityIdRange &range) {
  // A range of 5 to 9 includes both 5 and 9, and one whose first id is above its last gives an
  // empty map. The id is selected before the time because readIdToLastModified reads them in that
  // order.
  SQLiteStatementWrapper statement(m_daoContext->statement(QStringLiteral(
      "SELECT ATTACHMENT_ID, LAST_MODIFIED_UTC_MILLIS FROM ATTACHMENT WHERE ROOM_ID = ? AND ? <= "
      "ATTACHMENT_ID AND ATTACHMENT_ID <= ?")));
  statement.bind(roomId);
  statement.bind(range.firstEntityId());
  statement.bind(range.lastEntityId());
  return readIdToLastModified(statement);
}

EntityIdToLastModifiedMap AttachmentDaoImpl::selectAttachmentIdToLastModifiedByRoomId(
    qint64 roomId) {
  SQLiteStatementWrapper statement(m_daoContext->statement(QStringLiteral(
      "SELECT ATTACHMENT_ID, LAST_MODIFIED_UTC_MILLIS FROM ATTACHMENT WHERE ROOM_ID = ? ")));
  statement.bind(roomId);
  return readIdToLastModified(statement);
}

// An attachment row holds no user, so the author is found through its text message.
FlatSet<qint64> AttachmentDaoImpl::selectAttachmentIdsByUserId(qint64 userId) {
  SQLiteStatementWrapper statement(m_daoContext->statement(QStringLiteral(
      "SELECT ATTACHMENT_ID FROM ATTACHMENT WHERE TEXT_MESSAGE_ID IN(SELECT TEXT_MESSAGE_ID FROM "
      "TEXT_MESSAGE WHERE USER_ID = ?) ORDER BY ATTACHMENT_ID ASC")));
  statement.bind(userId);
  FlatSet<qint64> ids;
  while (statement.nextRow()) {
    ids.insert(statement.readInt64());
  }
  return ids;
}

FlatSet<qint64> AttachmentDaoImpl::selectAttachmentIdsByAttachmentState(AttachmentState state) {
  SQLiteStatementWrapper statement(m_daoContext->statement(QStringLiteral(
      "SELECT ATTACHMENT_ID FROM ATTACHMENT WHERE ATTACHMENT_STATE = ? ORDER BY ATTACHMENT_ID "
      "ASC")));
  // Compared as the same number that the insert and the update store.
  statement.bind(state.toInt());
  FlatSet<qint64> ids;
  while (statement.nextRow()) {
    ids.insert(statement.readInt64());
  }
  return ids;
}

// Like the deletion by room, this goes before the deletion of the message it names.
void AttachmentDaoImpl::deleteAttachmentsByTextMessageId(qint64 textMessageId) {
  deleteByInt64(QStringLiteral("DELETE FROM ATTACHMENT WHERE TEXT_MESSAGE_ID = ?"),
                textMessageId);
}

// Must run while the user's text messages still exist, since the subquery finds the attachments
// through them.
void AttachmentDaoImpl::deleteAttachmentsByUserId(qint64 userId) {
  deleteByInt64(QStringLiteral("DELETE FROM ATTACHMENT WHERE TEXT_MESSAGE_ID IN(SELECT "
                               "TEXT_MESSAGE_ID FROM TEXT_MESSAGE WHERE USER_ID = ?)"),
                userId);
}

// Goes through the interface, so a caching subclass serves the map from memory.
QByteArray AttachmentDaoImpl::selectAttachmentSummaryChecksumByRoomId(qint64 roomId,
                                                                      int attachmentsPerPage) {
  // Built from ids and last-modified times alone. An update that changes the state but keeps
  // LAST_MODIFIED_UTC_MILLIS therefore leaves the checksum as it was.
  return selectAttachmentIdToLastModifiedByRoomId(roomId)
      .toEntityPageList(attachmentsPerPage)
      .checksum();
}

qint64 AttachmentDaoImpl::countAttachments() {
  SQLiteStatementWrapper statement(
      m_daoContext->statement(QStringLiteral("SELECT COUNT (*) FROM ATTACHMENT")));
  // COUNT gives one row even for an empty table, so the 0 after the colon is only a fallback.
  return statement.nextRow() ? statement.readInt64() : 0;
}

// Shared by the deletions. The text must hold exactly one placeholder, and it should be a
// constant, with the varying part passed as the value, so that the context can reuse the
// statement. How many rows were hit is not reported, and none is no error.
void AttachmentDaoImpl::deleteByInt64(const QString &sqlText, qint64 value) {
  SQLiteStatementWrapper statement(m_daoContext->statement(sqlText));
  statement.bind(value);
  statement.exec();
}

}  // namespace storage_impl
