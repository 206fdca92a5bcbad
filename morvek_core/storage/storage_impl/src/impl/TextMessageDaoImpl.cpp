/*
 * Stores text messages in the TEXT_MESSAGE table and answers the queries over it. The constructor
 * creates the table, and readTextMessage relies on its column order to decode whole rows.
 * Statements of fixed text come from the DaoContext and have their values bound in placeholder
 * order; those assembled from values are prepared directly on its database. Small helpers turn the
 * rows into message sets, id sets or maps from id to last-modified time. Read marks live inside
 * the PROPERTIES blob, so the unread queries decode it row by row, and marking rewrites it.
 */
#include "impl/TextMessageDaoImpl.h"

#include <QHash>
#include <QMap>
#include <charconv>

#include "SQLiteStatementWrapper.h"
#include "impl/DaoContext.h"
#include "impl/IndexCreation.h"

namespace storage_impl {

namespace {

// Consumes the current row in the column order of the CREATE TABLE statement below, so it fits
// only queries that select all columns. The reads name no column, and C++ leaves the order of
// constructor arguments open, hence a local for each value. A new or moved column must be matched
// here.
TextMessage readTextMessage(SQLiteStatementWrapper &row) {
  const qint64 textMessageId = row.readInt64();
  const qint64 userId = row.readInt64();
  const qint64 roomId = row.readInt64();
  const qint64 parentTextMessageId = row.readInt64();
  const TextMessageType textMessageType = TextMessageType::fromInt(row.readInt32());
  const TextMarkupType textMarkupType = TextMarkupType::fromInt(row.readInt32());
  const QString text = row.readString();
  const TextMessageProperties properties =
      TextMessageProperties::fromByteArray(row.readByteArray());
  const qint64 createdUtcMillis = row.readInt64();
  const qint64 lastModifiedUtcMillis = row.readInt64();
  return TextMessage(textMessageId, userId, roomId, parentTextMessageId, textMessageType,
                     textMarkupType, text, properties, createdUtcMillis, lastModifiedUtcMillis);
}

// Whatever order the SQL reads in, the set orders by ascending id.
TextMessageSet readTextMessages(SQLiteStatementWrapper &statement) {
  QList<TextMessage> textMessages;
  while (statement.nextRow()) {
    textMessages.append(readTextMessage(statement));
  }
  return TextMessageSet(textMessages);
}

// Takes the first column of each row as an id; a result without rows gives an empty set.
FlatSet<qint64> readIds(SQLiteStatementWrapper &statement) {
  FlatSet<qint64> ids;
  while (statement.nextRow()) {
    ids.insert(statement.readInt64());
  }
  return ids;
}

// Expects two columns, the id first and the last-modified time second.
EntityIdToLastModifiedMap readIdToLastModified(SQLiteStatementWrapper &statement) {
  EntityIdToLastModifiedMap map;
  while (statement.nextRow()) {
    // Read ahead of the insert call: with both reads as its arguments, the compiler could take
    // them in either order and swap id and time.
    const qint64 id = statement.readInt64();
    map.insert(id, statement.readInt64());
  }
  return map;
}

// Decimal text to put between the parentheses of an IN clause. It becomes part of the SQL, so the
// statement differs with the ids.
QString idList(const QList<qint64> &ids) {
  return int64ListToCommaSeparatedString(ids, 10);
}

// The ids as a JSON array of integers, for json_each; digits are written in place, since a
// batch has a thousand of them.
QString jsonArrayOf(const QList<qint64> &ids) {
  QByteArray text;
  // A qint64 takes at most 20 characters (-9223372036854775808), and its comma makes 21; the 2 are
  // for the brackets. Three ids reserve 65 bytes, so the appends need no reallocation.
  text.reserve(ids.size() * 21 + 2);
  text += '[';
  // Longer than the 20 characters of the longest qint64, so to_chars can't run out of room and its
  // error code needs no test.
  char digits[24];
  for (qsizetype i = 0; i < ids.size(); ++i) {
    // The comma precedes every element but the first: 5 and 17 give [5,17], and an empty list
    // gives [].
    if (i > 0) {
      text += ',';
    }
    const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, ids.at(i));
    // to_chars writes no terminating zero, so the length comes from the end pointer it returns;
    // for 4096 that is 4.
    text.append(digits, written.ptr - digits);
  }
  text += ']';
  return QString::fromLatin1(text);
}

}  // namespace

// PARENT_TEXT_MESSAGE_ID has no foreign key, unlike user and room. That lets 0 stand for "no
// parent" and lets a reply stay when its parent is deleted.
TextMessageDaoImpl::TextMessageDaoImpl(DaoContext *daoContext) : m_daoContext(daoContext) {
  m_daoContext->exec(QStringLiteral(
      "CREATE TABLE IF NOT EXISTS TEXT_MESSAGE (TEXT_MESSAGE_ID INTEGER PRIMARY KEY, USER_ID "
      "INTEGER NOT NULL, ROOM_ID INTEGER NOT NULL, PARENT_TEXT_MESSAGE_ID INTEGER NOT NULL, "
      "TEXT_MESSAGE_TYPE INTEGER NOT NULL, TEXT_MARKUP_TYPE INTEGER NOT NULL, "
      "TEXT_MESSAGE_TEXT TEXT, PROPERTIES BLOB, CREATED_UTC_MILLIS INTEGER NOT NULL, "
      "LAST_MODIFIED_UTC_MILLIS INTEGER NOT NULL, FOREIGN KEY (USER_ID) REFERENCES USER "
      "(USER_ID), FOREIGN KEY (ROOM_ID) REFERENCES ROOM (ROOM_ID))"));
  // Must follow the table's creation. The indexes serve the many filters by user and by room;
  // look-ups by message id use the primary key.
  createIndexes(m_daoContext, QStringLiteral("TEXT_MESSAGE"),
                {QStringLiteral("USER_ID"), QStringLiteral("ROOM_ID")});
}

// Only obtains an id for a new message; the row itself is written by insertTextMessage.
qint64 TextMessageDaoImpl::nextTextMessageId() {
  return m_daoContext->nextEntityId(EntityType::TextMessage);
}

// The text is bound as its UTF-8 bytes, a BLOB, as stored files have always held it.
void TextMessageDaoImpl::insertTextMessage(const TextMessage &textMessage) {
  // A plain INSERT: an id that is already stored violates the primary key and doesn't overwrite
  // the row. Changes to an existing message go through updateTextMessage.
  SQLiteStatementWrapper statement(m_daoContext->statement(QStringLiteral(
      "INSERT INTO TEXT_MESSAGE (TEXT_MESSAGE_ID, USER_ID, ROOM_ID, PARENT_TEXT_MESSAGE_ID, "
      "TEXT_MESSAGE_TYPE, TEXT_MARKUP_TYPE, TEXT_MESSAGE_TEXT, PROPERTIES, CREATED_UTC_MILLIS, "
      "LAST_MODIFIED_UTC_MILLIS) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")));
  // The bind calls carry no index, so they must keep the order of the column list above.
  statement.bind(textMessage.textMessageId());
  statement.bind(textMessage.userId());
  statement.bind(textMessage.roomId());
  statement.bind(textMessage.parentTextMessageId());
  statement.bind(textMessage.textMessageType().toInt());
  statement.bind(textMessage.textMarkupType().toInt());
  statement.bind(textMessage.text().toUtf8());
  statement.bind(textMessage.properties().toByteArray());
  statement.bind(textMessage.createdUtcMillis());
  statement.bind(textMessage.lastModifiedUtcMillis());
  statement.exec();
}

// Rewrites every column except the id. An id that isn't stored matches no row, so nothing is
// changed or added.
void TextMessageDaoImpl::updateTextMessage(const TextMessage &textMessage) {
  SQLiteStatementWrapper statement(m_daoContext->statement(QStringLiteral(
      "UPDATE TEXT_MESSAGE SET USER_ID = ?, ROOM_ID = ?, PARENT_TEXT_MESSAGE_ID = ?, "
      "TEXT_MESSAGE_TYPE = ?, TEXT_MARKUP_TYPE = ?, TEXT_MESSAGE_TEXT = ?, PROPERTIES = ?, "
      "CREATED_UTC_MILLIS = ?, LAST_MODIFIED_UTC_MILLIS = ? WHERE TEXT_MESSAGE_ID = ?")));
  statement.bind(textMessage.userId());
  statement.bind(textMessage.roomId());
  statement.bind(textMessage.parentTextMessageId());
  statement.bind(textMessage.textMessageType().toInt());
  statement.bind(textMessage.textMarkupType().toInt());
  // Same UTF-8 BLOB form as in the insert. SQLite treats TEXT and BLOB values as different, so
  // both writers have to agree on the form.
  statement.bind(textMessage.text().toUtf8());
  statement.bind(textMessage.properties().toByteArray());
  statement.bind(textMessage.createdUtcMillis());
  statement.bind(textMessage.lastModifiedUtcMillis());
  // Bound last, because its placeholder is the one in the WHERE clause; in the insert the id comes
  // first.
  statement.bind(textMessage.textMessageId());
  statement.exec();
}

// Runs a statement whose single placeholder is an id. The three deletes below pass it fixed
// literals.
void TextMessageDaoImpl::execWithId(const QString &sqlText, qint64 id) {
  SQLiteStatementWrapper statement(m_daoContext->statement(sqlText));
  statement.bind(id);
  statement.exec();
}

// Removes this row alone; replies that name it as their parent keep that parent id.
void TextMessageDaoImpl::deleteTextMessageByTextMessageId(qint64 textMessageId) {
  execWithId(QStringLiteral("DELETE FROM TEXT_MESSAGE WHERE TEXT_MESSAGE_ID = ?"),
             textMessageId);
}

void TextMessageDaoImpl::deleteTextMessagesByUserId(qint64 userId) {
  execWithId(QStringLiteral("DELETE FROM TEXT_MESSAGE WHERE USER_ID = ?"), userId);
}

void TextMessageDaoImpl::deleteTextMessagesByRoomId(qint64 roomId) {
  execWithId(QStringLiteral("DELETE FROM TEXT_MESSAGE WHERE ROOM_ID = ?"), roomId);
}

// Both ends are included and limited to the room: a range of 10 to 12 deletes messages 10, 11 and
// 12 if they belong to it. A first id above the last one matches nothing.
void TextMessageDaoImpl::deleteTextMessagesByRoomIdAndTextMessageIdRange(
    qint64 roomId, const EntityIdRange &range) {
  SQLiteStatementWrapper statement(m_daoContext->statement(
      QStringLiteral("DELETE FROM TEXT_MESSAGE WHERE ROOM_ID = ? AND TEXT_MESSAGE_ID >= ? AND "
                     "TEXT_MESSAGE_ID <= ?")));
  statement.bind(roomId);
  statement.bind(range.firstEntityId());
  statement.bind(range.lastEntityId());
  statement.exec();
}

// Reads at most one row. Without a row the result is a default TextMessage, which is how the three
// callers below report "not found".
TextMessage TextMessageDaoImpl::selectOne(SQLiteStatementWrapper &statement) {
  return statement.nextRow() ? readTextMessage(statement) : TextMessage();
}

TextMessage TextMessageDaoImpl::selectTextMessageByTextMessageId(qint64 textMessageId) {
  SQLiteStatementWrapper statement(m_daoContext->statement(
      QStringLiteral("SELECT * FROM TEXT_MESSAGE WHERE TEXT_MESSAGE_ID = ?")));
  statement.bind(textMessageId);
  return selectOne(statement);
}

// The inner query finds the highest id and the outer one loads that row. Without a match MAX gives
// NULL, no id equals NULL, and selectOne returns the default message.
TextMessage TextMessageDaoImpl::selectLastTextMessageByUserIdAndRoomId(qint64 userId,
                                                                       qint64 roomId) {
  SQLiteStatementWrapper statement(m_daoContext->statement(QStringLiteral(
      "SELECT * FROM TEXT_MESSAGE WHERE TEXT_MESSAGE_ID = (SELECT MAX(TEXT_MESSAGE_ID) FROM "
      "TEXT_MESSAGE WHERE USER_ID = ? AND ROOM_ID = ?)")));
  statement.bind(userId);
  statement.bind(roomId);
  return selectOne(statement);
}

// "Last" goes by the highest id, not by creation time. Parent ids below 1 mark top-level messages,
// so with message 7 (parent 0) and message 9 (parent 7) the result is 7.
TextMessage TextMessageDaoImpl::selectLastTopLevelTextMessageByRoomId(qint64 roomId) {
  SQLiteStatementWrapper statement(m_daoContext->statement(
      QStringLiteral("SELECT * FROM TEXT_MESSAGE WHERE ROOM_ID = ? AND PARENT_TEXT_MESSAGE_ID "
                     "< 1 ORDER BY TEXT_MESSAGE_ID DESC LIMIT 1")));
  statement.bind(roomId);
  return selectOne(statement);
}

TextMessageSet TextMessageDaoImpl::selectTextMessagesByRoomIdsAndTextMessageType(
    const QList<qint64> &roomIds, TextMessageType textMessageType) {
  // The text varies with the rooms and the type, so it is prepared directly on the database;
  // StatementProvider, which never evicts, is meant for fixed texts only. The spliced values are
  // all integers.
  SQLiteStatementWrapper statement(
      QStringLiteral("SELECT * FROM TEXT_MESSAGE WHERE ROOM_ID IN (") + idList(roomIds) +
          QStringLiteral(") AND TEXT_MESSAGE_TYPE = ") +
          QString::number(textMessageType.toInt()) +
          QStringLiteral(" ORDER BY TEXT_MESSAGE_ID ASC"),
      m_daoContext->database());
  return readTextMessages(statement);
}

// Builds a chart of the issues that pass the filter. SQL narrows by type and room, and the rest is
// decided on the decoded properties. The message text isn't selected, because only ids and
// properties are needed.
IssueChart TextMessageDaoImpl::selectIssueTextMessageHeaders(const IssueChartFilter &filter) {
  QString condition = QStringLiteral("WHERE TEXT_MESSAGE_TYPE = ") +
                      QString::number(int(TextMessageType::Issue));
  // An empty room list means all rooms, so the clause is left out; an empty IN list would match
  // nothing.
  if (!filter.roomIds().isEmpty()) {
    condition += QStringLiteral(" AND ROOM_ID IN (") + idList(filter.roomIds()) +
                 QStringLiteral(") ");
  }
  SQLiteStatementWrapper statement(
      QStringLiteral("SELECT TEXT_MESSAGE_ID, USER_ID, ROOM_ID, PROPERTIES FROM TEXT_MESSAGE ") +
          condition + QStringLiteral(" ORDER BY TEXT_MESSAGE_ID ASC"),
      m_daoContext->database());
  QHash<qint8, FlatSet<qint64>> textMessageIdsByIssueStatus;
  FlatSet<qint64> roomIds;
  FlatSet<qint64> userIds;
  FlatSet<qint64> assigneeUserIds;
  while (statement.nextRow()) {
    const qint64 textMessageId = statement.readInt64();
    const qint64 userId = statement.readInt64();
    const qint64 roomId = statement.readInt64();
    const TextMessageProperties properties =
        TextMessageProperties::fromByteArray(statement.readByteArray());
    // Tested here and not in SQL, since the properties are packed in a blob. A rejected issue adds
    // neither its room nor its users to the chart.
    if (!filter.matches(userId, roomId, properties)) {
      continue;
    }
    // operator[] creates the set at the first issue of a status, so a status without matching
    // issues has no key.
    textMessageIdsByIssueStatus[properties.issueStatus().toInt()].insert(textMessageId);
    roomIds.insert(roomId);
    userIds.insert(userId);
    // An issue can have several assignees, and the set keeps each one once. They are kept apart
    // from userIds, which holds the senders.
    for (const qint64 assigneeUserId : properties.issueAssignees()) {
      assigneeUserIds.insert(assigneeUserId);
    }
  }
  return IssueChart(textMessageIdsByIssueStatus, roomIds.list(), userIds.list(),
                    assigneeUserIds.list());
}

FlatSet<qint64> TextMessageDaoImpl::selectAllTextMessageIds() {
  SQLiteStatementWrapper statement(m_daoContext->statement(
      QStringLiteral("SELECT TEXT_MESSAGE_ID FROM TEXT_MESSAGE ORDER BY TEXT_MESSAGE_ID ASC")));
  return readIds(statement);
}

FlatSet<qint64> TextMessageDaoImpl::selectTextMessageIdsByUserId(qint64 userId) {
  SQLiteStatementWrapper statement(m_daoContext->statement(
      QStringLiteral("SELECT TEXT_MESSAGE_ID FROM TEXT_MESSAGE WHERE USER_ID = ? ORDER BY "
                     "TEXT_MESSAGE_ID ASC")));
  statement.bind(userId);
  return readIds(statement);
}

FlatSet<qint64> TextMessageDaoImpl::selectTextMessageIdsByUserIdAndRoomId(qint64 userId,
                                                                          qint64 roomId) {
  SQLiteStatementWrapper statement(m_daoContext->statement(
      QStringLiteral("SELECT TEXT_MESSAGE_ID FROM TEXT_MESSAGE WHERE USER_ID = ? AND ROOM_ID = "
                     "? ORDER BY TEXT_MESSAGE_ID ASC")));
  statement.bind(userId);
  statement.bind(roomId);
  return readIds(statement);
}

// One statement for any number of ids: json_each walks the array in its order, and CROSS JOIN
// keeps it the outer loop, so each id is one look-up of the row by its key. An IN list would
// first build a temporary index of the ids, and its text would differ with their count.
TextMessageSet TextMessageDaoImpl::selectTextMessagesByTextMessageIds(
    const QList<qint64> &textMessageIds) {
  // Without ids there is nothing to look up, so no statement is run.
  if (textMessageIds.isEmpty()) {
    return TextMessageSet();
  }
  SQLiteStatementWrapper statement(m_daoContext->statement(
      QStringLiteral("SELECT T.* FROM json_each(?) AS J CROSS JOIN TEXT_MESSAGE AS T ON "
                     "T.TEXT_MESSAGE_ID = J.value")));
  // The whole list travels as one bound value, which keeps the SQL text the same for any number of
  // ids.
  statement.bind(jsonArrayOf(textMessageIds));
  QList<TextMessage> textMessages;
  // An upper bound: each array element matches at most one row by primary key, and an id without a
  // row adds nothing. The result can thus be smaller than the request, with no sign of which ids
  // were missing.
  textMessages.reserve(textMessageIds.size());
  while (statement.nextRow()) {
    textMessages.append(readTextMessage(statement));
  }
  return TextMessageSet(textMessages);
}

// Covers all messages of the room, replies included; selectTextMessagePagesByRoomId builds on it.
EntityIdToLastModifiedMap TextMessageDaoImpl::selectTextMessageIdToLastModifiedByRoomId(
    qint64 roomId) {
  SQLiteStatementWrapper statement(m_daoContext->statement(
      QStringLiteral("SELECT TEXT_MESSAGE_ID, LAST_MODIFIED_UTC_MILLIS FROM TEXT_MESSAGE WHERE "
                     "ROOM_ID = ? ORDER BY TEXT_MESSAGE_ID DESC")));
  statement.bind(roomId);
  return readIdToLastModified(statement);
}

// Both ends of the range are included, as in the delete by range.
EntityIdToLastModifiedMap TextMessageDaoImpl::selectTextMessageIdToLastModifiedByRoomIdAndRange(
    qint64 roomId, const EntityIdRange &range) {
  SQLiteStatementWrapper statement(m_daoContext->statement(
      QStringLiteral("SELECT TEXT_MESSAGE_ID, LAST_MODIFIED_UTC_MILLIS FROM TEXT_MESSAGE WHERE "
                     "ROOM_ID = ? AND ? <= TEXT_MESSAGE_ID AND TEXT_MESSAGE_ID <= ? ORDER BY "
                     "TEXT_MESSAGE_ID ASC")));
  statement.bind(roomId);
  statement.bind(range.firstEntityId());
  statement.bind(range.lastEntityId());
  return readIdToLastModified(statement);
}

// Condenses the room's ids and last-modified times into a checksum over pages of pageSize entries.
// Since the page size shapes the pages, compare only checksums made with the same one. The
// qualified call always runs this class's version, even if a subclass overrides the method.
QByteArray TextMessageDaoImpl::selectTextMessagePagesByRoomId(qint64 roomId, int pageSize) {
  return TextMessageDaoImpl::selectTextMessageIdToLastModifiedByRoomId(roomId)
      .toEntityPageList(pageSize)
      .checksum();
}

// Descending order with a limit keeps the newest messages, not those next to the given id: with 11
// to 15 stored after 10, a limit of 2 gives 14 and 15. Replies are included, and the given id
// itself is not.
TextMessageSet TextMessageDaoImpl::selectTextMessagesByRoomIdAfterTextMessageId(
    qint64 roomId, qint64 textMessageId, int limit) {
  SQLiteStatementWrapper statement(m_daoContext->statement(
      QStringLiteral("SELECT * FROM TEXT_MESSAGE WHERE ROOM_ID = ? AND TEXT_MESSAGE_ID > ? "
                     "ORDER BY TEXT_MESSAGE_ID DESC LIMIT ?")));
  statement.bind(roomId);
  statement.bind(textMessageId);
  statement.bind(limit);
  return readTextMessages(statement);
}

// Pages backwards through the replies of one parent. Descending order makes the limit keep those
// nearest to the given id: with replies 3, 5, 8 and 9, asking before 9 with a limit of 2 gives 5
// and 8.
TextMessageSet TextMessageDaoImpl::selectDiscussionTextMessagesBefore(qint64 roomId,
                                                                      qint64 parentTextMessageId,
                                                                      qint64 textMessageId,
                                                                      int limit) {
  SQLiteStatementWrapper statement(m_daoContext->statement(QStringLiteral(
      "SELECT * FROM TEXT_MESSAGE WHERE TEXT_MESSAGE_ID < ? AND ROOM_ID = ? AND "
      "PARENT_TEXT_MESSAGE_ID = ? ORDER BY TEXT_MESSAGE_ID DESC LIMIT ?")));
  statement.bind(textMessageId);
  statement.bind(roomId);
  statement.bind(parentTextMessageId);
  statement.bind(limit);
  return readTextMessages(statement);
}

// The forward counterpart, where ascending order keeps the nearest ones: with replies 3, 5, 8 and
// 9, asking after 3 with a limit of 2 gives 5 and 8. The given id is excluded, so the last id of
// one page can start the next.
TextMessageSet TextMessageDaoImpl::selectDiscussionTextMessagesAfter(qint64 roomId,
                                                                     qint64 parentTextMessageId,
                                                                     qint64 textMessageId,
                                                                     int limit) {
  SQLiteStatementWrapper statement(m_daoContext->statement(QStringLiteral(
      "SELECT * FROM TEXT_MESSAGE WHERE TEXT_MESSAGE_ID > ? AND ROOM_ID = ? AND "
      "PARENT_TEXT_MESSAGE_ID = ? ORDER BY TEXT_MESSAGE_ID ASC LIMIT ?")));
  statement.bind(textMessageId);
  statement.bind(roomId);
  statement.bind(parentTextMessageId);
  statement.bind(limit);
  return readTextMessages(statement);
}

// Gathers the unread messages of all rooms the user is related to. The query also reads
// USER_TO_ROOM_RELATION, which must exist by the time the statement is prepared.
UnreadTextMessagesSummary TextMessageDaoImpl::selectTextMessagePropertiesForRoomsOfUser(
    qint64 userId) {
  SQLiteStatementWrapper statement(m_daoContext->statement(QStringLiteral(
      "SELECT TEXT_MESSAGE_ID, ROOM_ID, PROPERTIES FROM TEXT_MESSAGE WHERE ROOM_ID IN (SELECT "
      "ROOM_ID FROM USER_TO_ROOM_RELATION WHERE USER_ID = ?) ORDER BY TEXT_MESSAGE_ID ASC")));
  statement.bind(userId);
  // A room gets a key with its first unread message, so fully read rooms don't appear in the
  // summary.
  QMap<qint64, FlatSet<qint64>> roomIdToTextMessageIds;
  while (statement.nextRow()) {
    const qint64 textMessageId = statement.readInt64();
    const qint64 roomId = statement.readInt64();
    const TextMessageReadTimestamps readTimestamps =
        TextMessageProperties::readTimestampsFromByteArray(statement.readByteArray());
    // Unread means that the user has no entry in the message's read timestamps. The sender isn't
    // considered, so the user's own message counts too unless it holds such an entry.
    if (!readTimestamps.userIdToReadUtcMillis().contains(userId)) {
      roomIdToTextMessageIds[roomId].insert(textMessageId);
    }
  }
  return UnreadTextMessagesSummary(userId, roomIdToTextMessageIds);
}

// Adds the user's read time to each message by decoding its properties, changing them and writing
// the whole blob back. LAST_MODIFIED_UTC_MILLIS stays as it is, so the last-modified maps and page
// checksums above don't change with a read mark.
void TextMessageDaoImpl::markTextMessagesAsRead(const QList<qint64> &textMessageIds,
                                                qint64 userId, qint64 readUtcMillis) {
  for (const qint64 textMessageId : textMessageIds) {
    TextMessageProperties properties;
    {
      // The block ends the read before the same row is updated, and each round starts with fresh
      // properties.
      SQLiteStatementWrapper select(m_daoContext->statement(
          QStringLiteral("SELECT PROPERTIES FROM TEXT_MESSAGE WHERE TEXT_MESSAGE_ID = ?")));
      select.bind(textMessageId);
      // If the message doesn't exist, the properties stay default and the UPDATE below matches no
      // row.
      if (select.nextRow()) {
        properties = TextMessageProperties::fromByteArray(select.readByteArray());
        properties.mutableTextMessageReadTimestamps().setReadTimestamp(userId, readUtcMillis);
      }
    }
    SQLiteStatementWrapper update(m_daoContext->statement(
        QStringLiteral("UPDATE TEXT_MESSAGE SET PROPERTIES = ? WHERE TEXT_MESSAGE_ID = ?")));
    update.bind(properties.toByteArray());
    update.bind(textMessageId);
    update.exec();
  }
}

// Marks what the user hasn't read yet in the room and returns exactly those ids. Messages read
// earlier are left alone and so keep their first read time; a second call for the same user finds
// nothing new.
FlatSet<qint64> TextMessageDaoImpl::markRoomTextMessagesAsRead(qint64 roomId, qint64 userId,
                                                               qint64 readUtcMillis) {
  FlatSet<qint64> unreadIds;
  {
    // The ids are collected in full and the SELECT is closed before any write, because SQLite
    // leaves it open whether a running query sees rows changed meanwhile.
    SQLiteStatementWrapper statement(m_daoContext->statement(
        QStringLiteral("SELECT TEXT_MESSAGE_ID, PROPERTIES FROM TEXT_MESSAGE WHERE ROOM_ID = ? "
                       "ORDER BY TEXT_MESSAGE_ID ASC")));
    statement.bind(roomId);
    while (statement.nextRow()) {
      const qint64 textMessageId = statement.readInt64();
      const TextMessageReadTimestamps readTimestamps =
          TextMessageProperties::readTimestampsFromByteArray(statement.readByteArray());
      if (!readTimestamps.userIdToReadUtcMillis().contains(userId)) {
        unreadIds.insert(textMessageId);
      }
    }
  }
  markTextMessagesAsRead(unreadIds.list(), userId, readUtcMillis);
  return unreadIds;
}

// Lists the users with at least one stored message in the room, whether or not they are still
// related to it.
FlatSet<qint64> TextMessageDaoImpl::selectSenderUserIdsByRoomId(qint64 roomId) {
  SQLiteStatementWrapper statement(m_daoContext->statement(QStringLiteral(
      "SELECT DISTINCT USER_ID FROM TEXT_MESSAGE WHERE ROOM_ID = ? ORDER BY USER_ID ASC")));
  statement.bind(roomId);
  return readIds(statement);
}

// Reads the reply structure of a room without loading texts or properties, in a single pass over
// its messages.
DiscussionChart TextMessageDaoImpl::selectTextMessageTreeByRoomId(qint64 roomId) {
  SQLiteStatementWrapper statement(m_daoContext->statement(
      QStringLiteral("SELECT TEXT_MESSAGE_ID, PARENT_TEXT_MESSAGE_ID, CREATED_UTC_MILLIS FROM "
                     "TEXT_MESSAGE WHERE ROOM_ID = ? ORDER BY TEXT_MESSAGE_ID ASC")));
  statement.bind(roomId);
  FlatSet<qint64> topLevelTextMessageIds;
  QMap<qint64, FlatSet<qint64>> replyIdsByParentId;
  QMap<qint64, qint64> createdUtcMillisByTextMessageId;
  while (statement.nextRow()) {
    const qint64 textMessageId = statement.readInt64();
    const qint64 parentTextMessageId = statement.readInt64();
    const qint64 createdUtcMillis = statement.readInt64();
    // Ids start at 1, so a smaller parent id means top level. Message 5 with parent 0 goes to the
    // top level, and message 8 with parent 5 is filed under key 5. A reply is filed even if its
    // parent's row is gone.
    if (parentTextMessageId < 1) {
      topLevelTextMessageIds.insert(textMessageId);
    } else {
      replyIdsByParentId[parentTextMessageId].insert(textMessageId);
    }
    // Top-level messages and replies alike get their creation time here.
    createdUtcMillisByTextMessageId.insert(textMessageId, createdUtcMillis);
  }
  return DiscussionChart(roomId, topLevelTextMessageIds, replyIdsByParentId,
                         createdUtcMillisByTextMessageId);
}

// COUNT yields one row even for an empty table; the 0 covers a statement that gives no row.
qint64 TextMessageDaoImpl::countTextMessages() {
  SQLiteStatementWrapper statement(
      m_daoContext->statement(QStringLiteral("SELECT COUNT (*) FROM TEXT_MESSAGE")));
  return statement.nextRow() ? statement.readInt64() : 0;
}

// Turns a time span into an id range using two queries. The start is included and the end is not:
// for 1000 to 2000, with messages 4 at 900, 5 at 1200, 6 at 1800 and 7 at 2000, the first query
// gives 5, the second 6, and the range is 5 to 6.
EntityIdRange TextMessageDaoImpl::selectTopLevelTextMessageIdsByRoomIdAndCreatedTime(
    qint64 roomId, const TimeRange &timeRange) {
  qint64 firstId = 0;
  {
    SQLiteStatementWrapper statement(m_daoContext->statement(QStringLiteral(
        "SELECT TEXT_MESSAGE_ID FROM TEXT_MESSAGE WHERE ROOM_ID = ? AND PARENT_TEXT_MESSAGE_ID "
        "= 0 AND CREATED_UTC_MILLIS >= ? ORDER BY TEXT_MESSAGE_ID ASC")));
    statement.bind(roomId);
    statement.bind(timeRange.m_startUtcMillis);
    // Only the first row is read, which ascending order makes the lowest id. No top-level message
    // at or after the start means an empty result.
    if (!statement.nextRow()) {
      return EntityIdRange();
    }
    firstId = statement.readInt64();
  }
  // Mirrors the first query: descending order puts the highest id created before the end in the
  // first row.
  SQLiteStatementWrapper statement(m_daoContext->statement(QStringLiteral(
      "SELECT TEXT_MESSAGE_ID FROM TEXT_MESSAGE WHERE ROOM_ID = ? AND PARENT_TEXT_MESSAGE_ID = "
      "0 AND CREATED_UTC_MILLIS < ? ORDER BY TEXT_MESSAGE_ID DESC")));
  statement.bind(roomId);
  statement.bind(timeRange.m_endUtcMillis);
  if (!statement.nextRow()) {
    return EntityIdRange();
  }
  return EntityIdRange(firstId, statement.readInt64());
}

}  // namespace storage_impl
