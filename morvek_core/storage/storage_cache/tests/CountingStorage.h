/*
 * Puts a counter between a storage cache and the SQLite storage, so that a test can tell whether
 * an answer came from the cache or from the database. CountingStorage hands out one decorator per
 * DAO. A call on a decorator goes first to the shared DaoCallCounts, which adds one under the DAO
 * and operation name and may throw an armed failure, and then to the real DAO, whose answer comes
 * back unchanged. Calls made through inner() skip the counting, so rows can be set up and answers
 * compared without disturbing the numbers.
 */
#pragma once

#include <QHash>
#include <QSet>
#include <QString>

#include "AttachmentDao.h"
#include "AttachmentDownloadTaskDao.h"
#include "AttachmentUploadTaskDao.h"
#include "DataLayerException.h"
#include "LocalDataItemDao.h"
#include "RoomDao.h"
#include "RoomPictureDao.h"
#include "ServerPropertyDao.h"
#include "Storage.h"
#include "StorageImpl.h"
#include "TextMessageDao.h"
#include "UserDao.h"
#include "UserPictureDao.h"
#include "UserSessionSnapshotDao.h"
#include "UserToRoomRelationDao.h"

namespace storage_cache_test {

// Calls per DAO operation, keyed "UserDao::selectAllUsers" and so on; a call counts before it
// reaches the SQLite DAO, a failed one too.
class DaoCallCounts {
 public:
  // The calling decorator reaches its inner DAO only when this returns. remove() takes the key out
  // and tells whether it was there, so an armed failure fires once: after
  // failNext("RoomDao::insertOrReplaceRoom") the first insert raises the count to 1 and throws
  // with no row written, and the second raises it to 2 and goes through.
  void hit(const char *dao, const char *operation) {
    const QString key = QLatin1String(dao) + QLatin1String("::") + QLatin1String(operation);
    ++m_counts[key];
    if (m_failures.remove(key)) {
      throw DataLayerException(key, QStringLiteral("Injected failure"));
    }
  }
  // The next call of the operation throws DataLayerException instead of reaching the database.
  void failNext(const QString &daoAndOperation) { m_failures.insert(daoAndOperation); }
  // An operation that was not called gives 0, and so does a misspelled name. A check for 0 calls
  // would pass with a wrong key, so the DAO and method names must be given exactly as declared.
  int count(const QString &daoAndOperation) const { return m_counts.value(daoAndOperation); }
  // All calls to operations of one DAO, e.g. "RoomDao".
  int countOf(const QString &dao) const {
    int sum = 0;
    // The "::" ends the DAO name, so whole names are matched: "Room" finds nothing, rather than
    // picking up RoomDao and RoomPictureDao together. Two calls of nextRoomId and one of
    // selectAllRooms give 3 for "RoomDao".
    const QString prefix = dao + QLatin1String("::");
    for (auto it = m_counts.cbegin(); it != m_counts.cend(); ++it) {
      if (it.key().startsWith(prefix)) {
        sum += it.value();
      }
    }
    return sum;
  }
  // Sums over all DAOs, id draws and writes included, so 0 means that nothing went through the
  // decorators since the last reset.
  int total() const {
    int sum = 0;
    for (int value : m_counts) {
      sum += value;
    }
    return sum;
  }
  // Forgets the counts only. A failure armed before the reset still waits for its operation.
  void reset() { m_counts.clear(); }

 private:
  QHash<QString, int> m_counts;
  // Keys armed by failNext, in the same form as the count keys. A set holds a key once, so arming
  // an operation twice before it runs gives one failure. A key that matches no operation stays
  // here and never fires.
  QSet<QString> m_failures;
};

// Builds the key from the interface name and the enclosing method: inside
// CountingUserDao::nextUserId it calls hit("UserDao", "nextUserId"), with no mention of the
// Counting class. It needs an m_counts pointer in scope and must stand directly in the method, as
// __func__ inside a lambda would name the lambda's operator(). The argument is used as text alone,
// so a wrong DAO name would compile and count under the wrong key.
#define MORVEK_COUNTED(Dao) m_counts->hit(#Dao, __func__)

// Sets the pattern for the decorators below: count, then pass the same arguments to a DAO of the
// same interface and return its answer as it came. Neither pointer is owned, and both must be
// valid whenever an operation is called. An exception from the inner DAO passes straight through
// with the call already counted. An operation added to an interface needs an override here that
// begins with MORVEK_COUNTED, or its calls would not show in the counts.
class CountingUserDao : public UserDao {
 public:
  CountingUserDao(UserDao *inner, DaoCallCounts *counts) : m_inner(inner), m_counts(counts) {}
  // Drawing an id is a call like any other: storing a new user through nextUserId and
  // insertOrReplaceUser adds 2 to the UserDao sum. With a failure armed the inner DAO is not
  // asked, so no id is drawn.
  qint64 nextUserId() override {
    MORVEK_COUNTED(UserDao);
    return m_inner->nextUserId();
  }
  void insertOrReplaceUser(const User &user) override {
    MORVEK_COUNTED(UserDao);
    m_inner->insertOrReplaceUser(user);
  }
  void deleteUserByUserId(qint64 userId) override {
    MORVEK_COUNTED(UserDao);
    m_inner->deleteUserByUserId(userId);
  }
  User selectUserByUserId(qint64 userId) override {
    MORVEK_COUNTED(UserDao);
    return m_inner->selectUserByUserId(userId);
  }
  User selectUserByUserName(const QString &userName) override {
    MORVEK_COUNTED(UserDao);
    return m_inner->selectUserByUserName(userName);
  }
  UserSet selectAllUsers() override {
    MORVEK_COUNTED(UserDao);
    return m_inner->selectAllUsers();
  }
  // Both flag values share one key, because arguments take no part in it: asking for admins and
  // then for the others counts 2.
  UserSet selectUsersByAdminFlag(bool isAdmin) override {
    MORVEK_COUNTED(UserDao);
    return m_inner->selectUsersByAdminFlag(isAdmin);
  }

 private:
  UserDao *m_inner;
  DaoCallCounts *m_counts;
};

// Counted apart from the user rows: countOf("UserDao") leaves these calls out, since
// "UserPictureDao::" does not begin with "UserDao::".
class CountingUserPictureDao : public UserPictureDao {
 public:
  CountingUserPictureDao(UserPictureDao *inner, DaoCallCounts *counts)
      : m_inner(inner), m_counts(counts) {}
  void insertOrReplaceUserPicture(const UserPicture &userPicture) override {
    MORVEK_COUNTED(UserPictureDao);
    m_inner->insertOrReplaceUserPicture(userPicture);
  }
  void deleteUserPictureByUserId(qint64 userId) override {
    MORVEK_COUNTED(UserPictureDao);
    m_inner->deleteUserPictureByUserId(userId);
  }
  UserPicture selectUserPictureByUserId(qint64 userId) override {
    MORVEK_COUNTED(UserPictureDao);
    return m_inner->selectUserPictureByUserId(userId);
  }
  // One call counts 1 whatever the length of the list. The key differs from that of the single-id
  // form below by its last letter alone, so a check on one says nothing of the other.
  QByteArray selectUserPictureLastModifiedByUserIds(const QList<qint64> &userIds) override {
    MORVEK_COUNTED(UserPictureDao);
    return m_inner->selectUserPictureLastModifiedByUserIds(userIds);
  }
  qint64 selectUserPictureLastModifiedByUserId(qint64 userId) override {
    MORVEK_COUNTED(UserPictureDao);
    return m_inner->selectUserPictureLastModifiedByUserId(userId);
  }
  qint64 countUserPictures() override {
    MORVEK_COUNTED(UserPictureDao);
    return m_inner->countUserPictures();
  }

 private:
  UserPictureDao *m_inner;
  DaoCallCounts *m_counts;
};

// What the inner DAO does inside a call, be it several statements or work on other tables, is not
// seen here. A count is therefore a number of DAO calls and not of SQL statements.
class CountingRoomDao : public RoomDao {
 public:
  CountingRoomDao(RoomDao *inner, DaoCallCounts *counts) : m_inner(inner), m_counts(counts) {}
  qint64 nextRoomId() override {
    MORVEK_COUNTED(RoomDao);
    return m_inner->nextRoomId();
  }
  // Insert and replace are one operation, so the count does not tell a new room from a changed
  // one.
  void insertOrReplaceRoom(const Room &room) override {
    MORVEK_COUNTED(RoomDao);
    m_inner->insertOrReplaceRoom(room);
  }
  Room selectRoomByRoomId(qint64 roomId) override {
    MORVEK_COUNTED(RoomDao);
    return m_inner->selectRoomByRoomId(roomId);
  }
  RoomSet selectAllRooms() override {
    MORVEK_COUNTED(RoomDao);
    return m_inner->selectAllRooms();
  }
  void deleteRoomByRoomId(qint64 roomId) override {
    MORVEK_COUNTED(RoomDao);
    m_inner->deleteRoomByRoomId(roomId);
  }

 private:
  RoomDao *m_inner;
  DaoCallCounts *m_counts;
};

// Works as CountingUserPictureDao does, for rooms: the list form and the single-id form of the
// last-modified read have keys of their own, and a list of rooms counts once.
class CountingRoomPictureDao : public RoomPictureDao {
 public:
  CountingRoomPictureDao(RoomPictureDao *inner, DaoCallCounts *counts)
      : m_inner(inner), m_counts(counts) {}
  void insertOrReplaceRoomPicture(const RoomPicture &roomPicture) override {
    MORVEK_COUNTED(RoomPictureDao);
    m_inner->insertOrReplaceRoomPicture(roomPicture);
  }
  void deleteRoomPictureByRoomId(qint64 roomId) override {
    MORVEK_COUNTED(RoomPictureDao);
    m_inner->deleteRoomPictureByRoomId(roomId);
  }
  RoomPicture selectRoomPictureByRoomId(qint64 roomId) override {
    MORVEK_COUNTED(RoomPictureDao);
    return m_inner->selectRoomPictureByRoomId(roomId);
  }
  QByteArray selectRoomPictureLastModifiedByRoomIds(const QList<qint64> &roomIds) override {
    MORVEK_COUNTED(RoomPictureDao);
    return m_inner->selectRoomPictureLastModifiedByRoomIds(roomIds);
  }
  qint64 selectRoomPictureLastModifiedByRoomId(qint64 roomId) override {
    MORVEK_COUNTED(RoomPictureDao);
    return m_inner->selectRoomPictureLastModifiedByRoomId(roomId);
  }
  qint64 countRoomPictures() override {
    MORVEK_COUNTED(RoomPictureDao);
    return m_inner->countRoomPictures();
  }

 private:
  RoomPictureDao *m_inner;
  DaoCallCounts *m_counts;
};

// UserToRoomRelationCache takes a UserToRoomRelationDao, so this decorator can stand under it and
// show which of its answers needed the database. The cache is itself such a DAO, and a call to it
// counts here only if it calls on.
class CountingUserToRoomRelationDao : public UserToRoomRelationDao {
 public:
  CountingUserToRoomRelationDao(UserToRoomRelationDao *inner, DaoCallCounts *counts)
      : m_inner(inner), m_counts(counts) {}
  void insertOrReplaceUserToRoomRelation(const UserToRoomRelation &relation) override {
    MORVEK_COUNTED(UserToRoomRelationDao);
    m_inner->insertOrReplaceUserToRoomRelation(relation);
  }
  void deleteUserToRoomRelationByUserIdAndRoomId(qint64 userId, qint64 roomId) override {
    MORVEK_COUNTED(UserToRoomRelationDao);
    m_inner->deleteUserToRoomRelationByUserIdAndRoomId(userId, roomId);
  }
  UserToRoomRelationSet selectUserToRoomRelationsByUserId(qint64 userId) override {
    MORVEK_COUNTED(UserToRoomRelationDao);
    return m_inner->selectUserToRoomRelationsByUserId(userId);
  }
  UserToRoomRelationSet selectUserToRoomRelationsByRoomId(qint64 roomId) override {
    MORVEK_COUNTED(UserToRoomRelationDao);
    return m_inner->selectUserToRoomRelationsByRoomId(roomId);
  }
  UserToRoomRelationSet selectUserToRoomRelationsByRoomIds(
      const QList<qint64> &roomIds) override {
    MORVEK_COUNTED(UserToRoomRelationDao);
    return m_inner->selectUserToRoomRelationsByRoomIds(roomIds);
  }
  UserToRoomRelationSet selectAllUserToRoomRelations() override {
    MORVEK_COUNTED(UserToRoomRelationDao);
    return m_inner->selectAllUserToRoomRelations();
  }
  UserToRoomRelation selectUserToRoomRelationByUserIdAndRoomId(qint64 userId,
                                                               qint64 roomId) override {
    MORVEK_COUNTED(UserToRoomRelationDao);
    return m_inner->selectUserToRoomRelationByUserIdAndRoomId(userId, roomId);
  }
  FlatSet<qint64> selectUserIdsSharingRoomsWithUserId(qint64 userId) override {
    MORVEK_COUNTED(UserToRoomRelationDao);
    return m_inner->selectUserIdsSharingRoomsWithUserId(userId);
  }
  // UserToRoomRelationCache asks the DAO for this until it is given the rooms and answers from its
  // pair index afterwards, so the count tells which of the two ways was taken.
  FlatSet<qint64> selectPrivateRoomIdsByUserIds(qint64 userId, qint64 otherUserId) override {
    MORVEK_COUNTED(UserToRoomRelationDao);
    return m_inner->selectPrivateRoomIdsByUserIds(userId, otherUserId);
  }

 private:
  UserToRoomRelationDao *m_inner;
  DaoCallCounts *m_counts;
};

// The widest of the interfaces, with single rows, id lists, pages, ranges and trees of messages.
// countOf("TextMessageDao") being 0 shows that a read stayed away from messages altogether, while
// count() pins down which query ran.
class CountingTextMessageDao : public TextMessageDao {
 public:
  CountingTextMessageDao(TextMessageDao *inner, DaoCallCounts *counts)
      : m_inner(inner), m_counts(counts) {}
  qint64 nextTextMessageId() override {
    MORVEK_COUNTED(TextMessageDao);
    return m_inner->nextTextMessageId();
  }
  void insertTextMessage(const TextMessage &textMessage) override {
    MORVEK_COUNTED(TextMessageDao);
    m_inner->insertTextMessage(textMessage);
  }
  void updateTextMessage(const TextMessage &textMessage) override {
    MORVEK_COUNTED(TextMessageDao);
    m_inner->updateTextMessage(textMessage);
  }
  // The four deletes, by message, user, room and id range, have separate keys. Each counts 1
  // however many rows go, so the number says nothing of how much was deleted.
  void deleteTextMessageByTextMessageId(qint64 textMessageId) override {
    MORVEK_COUNTED(TextMessageDao);
    m_inner->deleteTextMessageByTextMessageId(textMessageId);
  }
  void deleteTextMessagesByUserId(qint64 userId) override {
    MORVEK_COUNTED(TextMessageDao);
    m_inner->deleteTextMessagesByUserId(userId);
  }
  void deleteTextMessagesByRoomId(qint64 roomId) override {
    MORVEK_COUNTED(TextMessageDao);
    m_inner->deleteTextMessagesByRoomId(roomId);
  }
  void deleteTextMessagesByRoomIdAndTextMessageIdRange(qint64 roomId,
                                                       const EntityIdRange &range) override {
    MORVEK_COUNTED(TextMessageDao);
    m_inner->deleteTextMessagesByRoomIdAndTextMessageIdRange(roomId, range);
  }
  TextMessage selectTextMessageByTextMessageId(qint64 textMessageId) override {
    MORVEK_COUNTED(TextMessageDao);
    return m_inner->selectTextMessageByTextMessageId(textMessageId);
  }
  TextMessage selectLastTextMessageByUserIdAndRoomId(qint64 userId, qint64 roomId) override {
    MORVEK_COUNTED(TextMessageDao);
    return m_inner->selectLastTextMessageByUserIdAndRoomId(userId, roomId);
  }
  TextMessage selectLastTopLevelTextMessageByRoomId(qint64 roomId) override {
    MORVEK_COUNTED(TextMessageDao);
    return m_inner->selectLastTopLevelTextMessageByRoomId(roomId);
  }
  TextMessageSet selectTextMessagesByRoomIdsAndTextMessageType(
      const QList<qint64> &roomIds, TextMessageType textMessageType) override {
    MORVEK_COUNTED(TextMessageDao);
    return m_inner->selectTextMessagesByRoomIdsAndTextMessageType(roomIds, textMessageType);
  }
  IssueChart selectIssueTextMessageHeaders(const IssueChartFilter &filter) override {
    MORVEK_COUNTED(TextMessageDao);
    return m_inner->selectIssueTextMessageHeaders(filter);
  }
  FlatSet<qint64> selectAllTextMessageIds() override {
    MORVEK_COUNTED(TextMessageDao);
    return m_inner->selectAllTextMessageIds();
  }
  FlatSet<qint64> selectTextMessageIdsByUserId(qint64 userId) override {
    MORVEK_COUNTED(TextMessageDao);
    return m_inner->selectTextMessageIdsByUserId(userId);
  }
  FlatSet<qint64> selectTextMessageIdsByUserIdAndRoomId(qint64 userId, qint64 roomId) override {
    MORVEK_COUNTED(TextMessageDao);
    return m_inner->selectTextMessageIdsByUserIdAndRoomId(userId, roomId);
  }
  // A caller that splits a long id list shows here as one count per part: 2500 ids asked for 1000
  // at a time count 3.
  TextMessageSet selectTextMessagesByTextMessageIds(
      const QList<qint64> &textMessageIds) override {
    MORVEK_COUNTED(TextMessageDao);
    return m_inner->selectTextMessagesByTextMessageIds(textMessageIds);
  }
  EntityIdToLastModifiedMap selectTextMessageIdToLastModifiedByRoomId(qint64 roomId) override {
    MORVEK_COUNTED(TextMessageDao);
    return m_inner->selectTextMessageIdToLastModifiedByRoomId(roomId);
  }
  EntityIdToLastModifiedMap selectTextMessageIdToLastModifiedByRoomIdAndRange(
      qint64 roomId, const EntityIdRange &range) override {
    MORVEK_COUNTED(TextMessageDao);
    return m_inner->selectTextMessageIdToLastModifiedByRoomIdAndRange(roomId, range);
  }
  QByteArray selectTextMessagePagesByRoomId(qint64 roomId, int pageSize) override {
    MORVEK_COUNTED(TextMessageDao);
    return m_inner->selectTextMessagePagesByRoomId(roomId, pageSize);
  }
  TextMessageSet selectTextMessagesByRoomIdAfterTextMessageId(qint64 roomId,
                                                              qint64 textMessageId,
                                                              int limit) override {
    MORVEK_COUNTED(TextMessageDao);
    return m_inner->selectTextMessagesByRoomIdAfterTextMessageId(roomId, textMessageId, limit);
  }
  TextMessageSet selectDiscussionTextMessagesBefore(qint64 roomId, qint64 parentTextMessageId,
                                                    qint64 textMessageId, int limit) override {
    MORVEK_COUNTED(TextMessageDao);
    return m_inner->selectDiscussionTextMessagesBefore(roomId, parentTextMessageId,
                                                       textMessageId, limit);
  }
  TextMessageSet selectDiscussionTextMessagesAfter(qint64 roomId, qint64 parentTextMessageId,
                                                   qint64 textMessageId, int limit) override {
    MORVEK_COUNTED(TextMessageDao);
    return m_inner->selectDiscussionTextMessagesAfter(roomId, parentTextMessageId,
                                                      textMessageId, limit);
  }
  UnreadTextMessagesSummary selectTextMessagePropertiesForRoomsOfUser(qint64 userId) override {
    MORVEK_COUNTED(TextMessageDao);
    return m_inner->selectTextMessagePropertiesForRoomsOfUser(userId);
  }
  void markTextMessagesAsRead(const QList<qint64> &textMessageIds, qint64 userId,
                              qint64 readUtcMillis) override {
    MORVEK_COUNTED(TextMessageDao);
    m_inner->markTextMessagesAsRead(textMessageIds, userId, readUtcMillis);
  }
  // A write that also answers with a set of ids, which comes from the inner DAO untouched. An
  // armed failure throws before that, so the caller gets neither the write nor a set.
  FlatSet<qint64> markRoomTextMessagesAsRead(qint64 roomId, qint64 userId,
                                             qint64 readUtcMillis) override {
    MORVEK_COUNTED(TextMessageDao);
    return m_inner->markRoomTextMessagesAsRead(roomId, userId, readUtcMillis);
  }
  FlatSet<qint64> selectSenderUserIdsByRoomId(qint64 roomId) override {
    MORVEK_COUNTED(TextMessageDao);
    return m_inner->selectSenderUserIdsByRoomId(roomId);
  }
  DiscussionChart selectTextMessageTreeByRoomId(qint64 roomId) override {
    MORVEK_COUNTED(TextMessageDao);
    return m_inner->selectTextMessageTreeByRoomId(roomId);
  }
  qint64 countTextMessages() override {
    MORVEK_COUNTED(TextMessageDao);
    return m_inner->countTextMessages();
  }
  EntityIdRange selectTopLevelTextMessageIdsByRoomIdAndCreatedTime(
      qint64 roomId, const TimeRange &timeRange) override {
    MORVEK_COUNTED(TextMessageDao);
    return m_inner->selectTopLevelTextMessageIdsByRoomIdAndCreatedTime(roomId, timeRange);
  }

 private:
  TextMessageDao *m_inner;
  DaoCallCounts *m_counts;
};

// AttachmentCacheTest builds its cache over this decorator. Its checks rest on two keys that look
// alike, selectAttachmentByAttachmentId for one row and selectAttachmentsByAttachmentIds for a
// list: reading {2, 9, 1, 2} must cost one list call and no single-row call.
class CountingAttachmentDao : public AttachmentDao {
 public:
  CountingAttachmentDao(AttachmentDao *inner, DaoCallCounts *counts)
      : m_inner(inner), m_counts(counts) {}
  qint64 nextAttachmentId() override {
    MORVEK_COUNTED(AttachmentDao);
    return m_inner->nextAttachmentId();
  }
  void insertAttachment(const Attachment &attachment) override {
    MORVEK_COUNTED(AttachmentDao);
    m_inner->insertAttachment(attachment);
  }
  // Separate from the insert, unlike the insert-or-replace of users and rooms. A test can thus see
  // that an update of a missing attachment was stopped above this DAO, as the key stays at 0.
  void updateAttachment(const Attachment &attachment) override {
    MORVEK_COUNTED(AttachmentDao);
    m_inner->updateAttachment(attachment);
  }
  void deleteAttachmentByAttachmentId(qint64 attachmentId) override {
    MORVEK_COUNTED(AttachmentDao);
    m_inner->deleteAttachmentByAttachmentId(attachmentId);
  }
  void deleteAttachmentsByRoomId(qint64 roomId) override {
    MORVEK_COUNTED(AttachmentDao);
    m_inner->deleteAttachmentsByRoomId(roomId);
  }
  Attachment selectAttachmentByAttachmentId(qint64 attachmentId) override {
    MORVEK_COUNTED(AttachmentDao);
    return m_inner->selectAttachmentByAttachmentId(attachmentId);
  }
  AttachmentSet selectAttachmentsByTextMessageId(qint64 textMessageId) override {
    MORVEK_COUNTED(AttachmentDao);
    return m_inner->selectAttachmentsByTextMessageId(textMessageId);
  }
  AttachmentSet selectAttachmentsByAttachmentIds(const QList<qint64> &attachmentIds) override {
    MORVEK_COUNTED(AttachmentDao);
    return m_inner->selectAttachmentsByAttachmentIds(attachmentIds);
  }
  EntityIdToLastModifiedMap selectAttachmentIdToLastModifiedByRoomIdAndRange(
      qint64 roomId, const EntityIdRange &range) override {
    MORVEK_COUNTED(AttachmentDao);
    return m_inner->selectAttachmentIdToLastModifiedByRoomIdAndRange(roomId, range);
  }
  EntityIdToLastModifiedMap selectAttachmentIdToLastModifiedByRoomId(qint64 roomId) override {
    MORVEK_COUNTED(AttachmentDao);
    return m_inner->selectAttachmentIdToLastModifiedByRoomId(roomId);
  }
  FlatSet<qint64> selectAttachmentIdsByUserId(qint64 userId) override {
    MORVEK_COUNTED(AttachmentDao);
    return m_inner->selectAttachmentIdsByUserId(userId);
  }
  FlatSet<qint64> selectAttachmentIdsByAttachmentState(AttachmentState state) override {
    MORVEK_COUNTED(AttachmentDao);
    return m_inner->selectAttachmentIdsByAttachmentState(state);
  }
  void deleteAttachmentsByTextMessageId(qint64 textMessageId) override {
    MORVEK_COUNTED(AttachmentDao);
    m_inner->deleteAttachmentsByTextMessageId(textMessageId);
  }
  void deleteAttachmentsByUserId(qint64 userId) override {
    MORVEK_COUNTED(AttachmentDao);
    m_inner->deleteAttachmentsByUserId(userId);
  }
  // The page size is not in the key: checksums of room 10 with 1 and with 3 attachments per page
  // count 2 under one name.
  QByteArray selectAttachmentSummaryChecksumByRoomId(qint64 roomId,
                                                     int attachmentsPerPage) override {
    MORVEK_COUNTED(AttachmentDao);
    return m_inner->selectAttachmentSummaryChecksumByRoomId(roomId, attachmentsPerPage);
  }
  qint64 countAttachments() override {
    MORVEK_COUNTED(AttachmentDao);
    return m_inner->countAttachments();
  }

 private:
  AttachmentDao *m_inner;
  DaoCallCounts *m_counts;
};

// Upload tasks have a prefix of their own: "AttachmentUploadTaskDao::" does not begin with
// "AttachmentDao::", so countOf("AttachmentDao") does not move when tasks are read or written.
class CountingAttachmentUploadTaskDao : public AttachmentUploadTaskDao {
 public:
  CountingAttachmentUploadTaskDao(AttachmentUploadTaskDao *inner, DaoCallCounts *counts)
      : m_inner(inner), m_counts(counts) {}
  void insertOrReplaceAttachmentUploadTask(const AttachmentUploadTask &task) override {
    MORVEK_COUNTED(AttachmentUploadTaskDao);
    m_inner->insertOrReplaceAttachmentUploadTask(task);
  }
  void deleteAttachmentUploadTaskByAttachmentId(qint64 attachmentId) override {
    MORVEK_COUNTED(AttachmentUploadTaskDao);
    m_inner->deleteAttachmentUploadTaskByAttachmentId(attachmentId);
  }
  AttachmentUploadTask selectAttachmentUploadTaskByAttachmentId(qint64 attachmentId) override {
    MORVEK_COUNTED(AttachmentUploadTaskDao);
    return m_inner->selectAttachmentUploadTaskByAttachmentId(attachmentId);
  }
  QList<AttachmentUploadTask> selectAllAttachmentUploadTasks() override {
    MORVEK_COUNTED(AttachmentUploadTaskDao);
    return m_inner->selectAllAttachmentUploadTasks();
  }

 private:
  AttachmentUploadTaskDao *m_inner;
  DaoCallCounts *m_counts;
};

// Keeps downloads apart from uploads, so that one can be counted or failed without the other:
// failNext("AttachmentDownloadTaskDao::selectAllAttachmentDownloadTasks") leaves the upload reads
// working.
class CountingAttachmentDownloadTaskDao : public AttachmentDownloadTaskDao {
 public:
  CountingAttachmentDownloadTaskDao(AttachmentDownloadTaskDao *inner, DaoCallCounts *counts)
      : m_inner(inner), m_counts(counts) {}
  void insertOrReplaceAttachmentDownloadTask(const AttachmentDownloadTask &task) override {
    MORVEK_COUNTED(AttachmentDownloadTaskDao);
    m_inner->insertOrReplaceAttachmentDownloadTask(task);
  }
  void deleteAttachmentDownloadTaskByAttachmentId(qint64 attachmentId) override {
    MORVEK_COUNTED(AttachmentDownloadTaskDao);
    m_inner->deleteAttachmentDownloadTaskByAttachmentId(attachmentId);
  }
  AttachmentDownloadTask selectAttachmentDownloadTaskByAttachmentId(
      qint64 attachmentId) override {
    MORVEK_COUNTED(AttachmentDownloadTaskDao);
    return m_inner->selectAttachmentDownloadTaskByAttachmentId(attachmentId);
  }
  QList<AttachmentDownloadTask> selectAllAttachmentDownloadTasks() override {
    MORVEK_COUNTED(AttachmentDownloadTaskDao);
    return m_inner->selectAllAttachmentDownloadTasks();
  }

 private:
  AttachmentDownloadTaskDao *m_inner;
  DaoCallCounts *m_counts;
};

// Reads of two data types add up under selectLocalDataItemsByDataType, so a test that looks at one
// type should reset the counts just before the read in question.
class CountingLocalDataItemDao : public LocalDataItemDao {
 public:
  CountingLocalDataItemDao(LocalDataItemDao *inner, DaoCallCounts *counts)
      : m_inner(inner), m_counts(counts) {}
  qint64 nextLocalDataItemId() override {
    MORVEK_COUNTED(LocalDataItemDao);
    return m_inner->nextLocalDataItemId();
  }
  void insertOrReplaceLocalDataItem(const LocalDataItem &localDataItem) override {
    MORVEK_COUNTED(LocalDataItemDao);
    m_inner->insertOrReplaceLocalDataItem(localDataItem);
  }
  LocalDataItem selectLocalDataItemByLocalDataItemId(qint64 localDataItemId) override {
    MORVEK_COUNTED(LocalDataItemDao);
    return m_inner->selectLocalDataItemByLocalDataItemId(localDataItemId);
  }
  QList<LocalDataItem> selectLocalDataItemsByDataType(LocalDataItemDataType dataType,
                                                      int limit) override {
    MORVEK_COUNTED(LocalDataItemDao);
    return m_inner->selectLocalDataItemsByDataType(dataType, limit);
  }
  void deleteLocalDataItemByLocalDataItemId(qint64 localDataItemId) override {
    MORVEK_COUNTED(LocalDataItemDao);
    m_inner->deleteLocalDataItemByLocalDataItemId(localDataItemId);
  }
  void deleteLocalDataItemsByDataType(LocalDataItemDataType dataType) override {
    MORVEK_COUNTED(LocalDataItemDao);
    m_inner->deleteLocalDataItemsByDataType(dataType);
  }

 private:
  LocalDataItemDao *m_inner;
  DaoCallCounts *m_counts;
};

// One write and one read, each counted without regard to the property type: reading two types once
// each and reading one type twice both give 2.
class CountingServerPropertyDao : public ServerPropertyDao {
 public:
  CountingServerPropertyDao(ServerPropertyDao *inner, DaoCallCounts *counts)
      : m_inner(inner), m_counts(counts) {}
  void insertOrReplaceServerProperty(const ServerProperty &serverProperty) override {
    MORVEK_COUNTED(ServerPropertyDao);
    m_inner->insertOrReplaceServerProperty(serverProperty);
  }
  ServerProperty selectServerPropertyByType(ServerPropertyType type) override {
    MORVEK_COUNTED(ServerPropertyDao);
    return m_inner->selectServerPropertyByType(type);
  }

 private:
  ServerPropertyDao *m_inner;
  DaoCallCounts *m_counts;
};

class CountingUserSessionSnapshotDao : public UserSessionSnapshotDao {
 public:
  CountingUserSessionSnapshotDao(UserSessionSnapshotDao *inner, DaoCallCounts *counts)
      : m_inner(inner), m_counts(counts) {}
  QList<UserSessionSnapshot> selectAllUserSessionSnapshots() override {
    MORVEK_COUNTED(UserSessionSnapshotDao);
    return m_inner->selectAllUserSessionSnapshots();
  }
  void insertUserSessionSnapshot(const UserSessionSnapshot &userSessionSnapshot) override {
    MORVEK_COUNTED(UserSessionSnapshotDao);
    m_inner->insertUserSessionSnapshot(userSessionSnapshot);
  }
  // Three deletes of growing reach start here: one session, the sessions of one user, all
  // sessions. Each has its own key, so the counts show which was chosen, for instance 1 for
  // deleteAllUserSessionSnapshots and 0 for the other two.
  void deleteUserSessionSnapshotByUserSessionId(const QByteArray &userSessionId) override {
    MORVEK_COUNTED(UserSessionSnapshotDao);
    m_inner->deleteUserSessionSnapshotByUserSessionId(userSessionId);
  }
  void deleteUserSessionSnapshotsByUserId(qint64 userId) override {
    MORVEK_COUNTED(UserSessionSnapshotDao);
    m_inner->deleteUserSessionSnapshotsByUserId(userId);
  }
  void deleteAllUserSessionSnapshots() override {
    MORVEK_COUNTED(UserSessionSnapshotDao);
    m_inner->deleteAllUserSessionSnapshots();
  }

 private:
  UserSessionSnapshotDao *m_inner;
  DaoCallCounts *m_counts;
};

#undef MORVEK_COUNTED

// A Storage whose DAOs count every call before handing it to the SQLite storage, which it owns
// (as a Qt child) and keeps reachable for direct comparisons. Give it to the storage cache in
// place of the SQLite storage; the cache then owns it.
class CountingStorage : public Storage {
 public:
  // `inner` must not be null, since its DAOs are fetched in this list. They are fetched once and
  // kept, so they must stay the same objects for as long as `inner` lives. Each decorator stores
  // the address of m_counts, which ties it to this one storage.
  explicit CountingStorage(storage_impl::StorageImpl *inner, QObject *parent = nullptr)
      : Storage(parent),
        m_inner(inner),
        m_userDao(inner->userDao(), &m_counts),
        m_userPictureDao(inner->userPictureDao(), &m_counts),
        m_roomDao(inner->roomDao(), &m_counts),
        m_roomPictureDao(inner->roomPictureDao(), &m_counts),
        m_userToRoomRelationDao(inner->userToRoomRelationDao(), &m_counts),
        m_textMessageDao(inner->textMessageDao(), &m_counts),
        m_attachmentDao(inner->attachmentDao(), &m_counts),
        m_attachmentUploadTaskDao(inner->attachmentUploadTaskDao(), &m_counts),
        m_attachmentDownloadTaskDao(inner->attachmentDownloadTaskDao(), &m_counts),
        m_localDataItemDao(inner->localDataItemDao(), &m_counts),
        m_serverPropertyDao(inner->serverPropertyDao(), &m_counts),
        m_userSessionSnapshotDao(inner->userSessionSnapshotDao(), &m_counts) {
    // Qt takes a deleted child off its parent's list, so the explicit delete in the destructor
    // does not lead to a second one. Both objects must live in the same thread for this call.
    inner->setParent(this);
    // Passes the signal on, so a listener that knows only this storage still hears of a rollback
    // in the SQLite storage.
    connect(inner, &Storage::transactionRolledBack, this, &Storage::transactionRolledBack);
  }
  // The SQLite storage goes first, so its final commit runs while the decorators still live.
  ~CountingStorage() override { delete m_inner; }

  // Returns the address of a member, so the pointer stays the same through the life of the storage
  // and must not be deleted by the caller. Asking for a DAO is not counted, calling it is. The DAO
  // accessors below work the same way.
  UserDao *userDao() override { return &m_userDao; }
  UserPictureDao *userPictureDao() override { return &m_userPictureDao; }
  RoomDao *roomDao() override { return &m_roomDao; }
  RoomPictureDao *roomPictureDao() override { return &m_roomPictureDao; }
  UserToRoomRelationDao *userToRoomRelationDao() override { return &m_userToRoomRelationDao; }
  TextMessageDao *textMessageDao() override { return &m_textMessageDao; }
  AttachmentDao *attachmentDao() override { return &m_attachmentDao; }
  AttachmentUploadTaskDao *attachmentUploadTaskDao() override {
    return &m_attachmentUploadTaskDao;
  }
  AttachmentDownloadTaskDao *attachmentDownloadTaskDao() override {
    return &m_attachmentDownloadTaskDao;
  }
  LocalDataItemDao *localDataItemDao() override { return &m_localDataItemDao; }
  ServerPropertyDao *serverPropertyDao() override { return &m_serverPropertyDao; }
  UserSessionSnapshotDao *userSessionSnapshotDao() override { return &m_userSessionSnapshotDao; }
  const QString &databaseFilePathName() const override { return m_inner->databaseFilePathName(); }

  // The uncounted SQLite storage: the same connection, so it sees the turn's open writes.
  storage_impl::StorageImpl *inner() const { return m_inner; }
  // The live counts, not a snapshot: numbers read through this reference change with the next
  // call, and reset() acts on the counts of all decorators.
  DaoCallCounts &counts() { return m_counts; }

 private:
  storage_impl::StorageImpl *m_inner;
  // Shared by the twelve decorators, so total() sees them all. It stays ahead of them in this
  // list, since members are built in order and destroyed in reverse.
  DaoCallCounts m_counts;
  CountingUserDao m_userDao;
  CountingUserPictureDao m_userPictureDao;
  CountingRoomDao m_roomDao;
  CountingRoomPictureDao m_roomPictureDao;
  CountingUserToRoomRelationDao m_userToRoomRelationDao;
  CountingTextMessageDao m_textMessageDao;
  CountingAttachmentDao m_attachmentDao;
  CountingAttachmentUploadTaskDao m_attachmentUploadTaskDao;
  CountingAttachmentDownloadTaskDao m_attachmentDownloadTaskDao;
  CountingLocalDataItemDao m_localDataItemDao;
  CountingServerPropertyDao m_serverPropertyDao;
  CountingUserSessionSnapshotDao m_userSessionSnapshotDao;
};

}  // namespace storage_cache_test
