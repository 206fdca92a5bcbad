/*
 * Checks deletion, creation, update and look-up of users by the events raised, the Critical log
 * lines and the rows left in storage. Deleting a user takes the user's messages, attachments,
 * transfer tasks, relations, picture and session along, and private rooms too. An update to
 * DeletionInProgress only schedules such a deletion, which the tests let run by setting the
 * interval to 0 and processing events. Refused calls log one line, raise no event and leave the
 * stored users as they were.
 */
#include <QCoreApplication>

#include "DomainEngineTestFixture.h"
#include "LogCapture.h"
#include "RoomEngine.h"
#include "UserEngine.h"
#include "UserSessionSnapshot.h"
#include "UserSessionSnapshotDao.h"
#include "UserUpdatedEngineEvent.h"
#include "impl/UserEngineImpl.h"

namespace engine_impl_test {
namespace {

class UserEngineImplTest : public DomainEngineTest {
 protected:
  // The base SetUp has to run first, since m_engine is used right after it.
  void SetUp() override {
    DomainEngineTest::SetUp();
    m_users = m_engine->userEngine();
  }

  // Only builds a value; nothing is stored until it is passed to createUser or updateUser.
  User userWith(qint64 userId, const QString &userName, UserStatus status = UserStatus::Active) {
    return User(userId, userName, QString(), status, false, UserProperties(), 1000, 2000);
  }

  // Belongs to m_engine and must not be used once that is reset.
  UserEngine *m_users = nullptr;
};

// User 1 sends messages with attachments (one with both transfer tasks), has a picture, a
// stored session, a public room shared with user 2 and a private room with user 2. User 3 is
// an admin in no room.
TEST_F(UserEngineImplTest, DeletionCascadesInOrderAndLeavesNoRowOfTheUser) {
  addUser(1);
  addUser(2);
  addUser(3, QStringLiteral("admin"), true);
  addRoom(10);
  addRoom(20, RoomType::Private);
  addMember(1, 10);
  addMember(2, 10);
  addMember(1, 20);
  addMember(2, 20);
  addMessage(messageOf(100, 1, 10));
  addMessage(messageOf(101, 2, 10, 100));
  addMessage(messageOf(200, 1, 20));
  addMessage(messageOf(201, 2, 20));
  addAttachment(attachmentOf(1000, 100, 10));
  addAttachment(attachmentOf(1001, 101, 10));
  addAttachment(attachmentOf(2000, 200, 20));
  addAttachment(attachmentOf(2001, 201, 20));
  // The tasks cover three fates. Attachment 1000 goes with user 1's message, 2001 goes with the
  // private room although user 2 sent it, and 1001 stays because it belongs to user 2's message in
  // the public room.
  addUploadTask(1000);
  addDownloadTask(1000);
  addUploadTask(2001);
  addUploadTask(1001);
  m_storage->userPictureDao()->insertOrReplaceUserPicture(
      UserPicture(1, "png", UserPictureProperties(), 1000, 1000));
  m_storage->userSessionSnapshotDao()->insertUserSessionSnapshot(
      UserSessionSnapshot("\x01\x02", 1, UserSessionSnapshotProperties(), 1000));
  m_storage->userSessionSnapshotDao()->insertUserSessionSnapshot(
      UserSessionSnapshot("\x03\x04", 2, UserSessionSnapshotProperties(), 1000));

  // Started after the set-up, so that only lines logged by the deletion count.
  test_support::LogCapture capture;
  m_users->deleteUserByUserId(1);

  // The order is part of the check: transfer tasks go before the room or user they belong to,
  // relations before their room's deletion event, and the user's own event comes last. The room
  // event counts one attachment, 2001, and the user event counts two, 1000 and 2000. User 2 is
  // still in the last notify set although the two share no room by then, so that set has to be
  // taken before the relations go. User 3 is in it as an admin.
  const QStringList expected = {
      "UploadTaskDeleted 1000",
      "DownloadTaskDeleted 1000",
      // The private room; its attachments of user 1 went with user 1's messages before.
      "RoomPictureDeletedEngineEvent[m_roomId=20]",
      "UploadTaskDeleted 2001",
      "RelationDeleted 1:20 notify={1,2}",
      "RelationDeleted 2:20 notify={1,2}",
      "RoomDeletedEngineEvent[m_roomId=20, m_deletedAttachmentIds.size()=1, "
      "m_usersToNotify={1,2}]",
      "RelationDeleted 1:10 notify={1,2}",
      "UserPictureDeletedEngineEvent[m_userId=1]",
      "UserDeletedEngineEvent[m_userId=1, m_deletedAttachmentIds.size()=2, "
      "m_usersToNotify={1,2,3}]",
  };
  EXPECT_EQ(m_domainEvents, expected);
  EXPECT_TRUE(capture.texts(QtCriticalMsg).isEmpty()) << capture.texts().join('\n').toStdString();

  // Each query must count 0. The attachment tables have no user column to ask by, so they are
  // checked by the ids of user 1's attachments. A further table that refers to users needs its own
  // line here to be covered.
  const char *const referringRows[] = {
      "SELECT COUNT(*) FROM USER WHERE USER_ID = 1",
      "SELECT COUNT(*) FROM USER_PICTURE WHERE USER_ID = 1",
      "SELECT COUNT(*) FROM USER_TO_ROOM_RELATION WHERE USER_ID = 1",
      "SELECT COUNT(*) FROM TEXT_MESSAGE WHERE USER_ID = 1",
      "SELECT COUNT(*) FROM USER_SESSION_SNAPSHOT WHERE USER_ID = 1",
      "SELECT COUNT(*) FROM ATTACHMENT WHERE ATTACHMENT_ID IN (1000, 2000)",
      "SELECT COUNT(*) FROM ATTACHMENT_UPLOAD_TASK WHERE ATTACHMENT_ID IN (1000, 2000)",
      "SELECT COUNT(*) FROM ATTACHMENT_DOWNLOAD_TASK WHERE ATTACHMENT_ID IN (1000, 2000)",
      "SELECT COUNT(*) FROM ROOM WHERE ROOM_ID = 20",
  };
  for (const char *sql : referringRows) {
    EXPECT_EQ(count(sql), 0) << sql;
  }
  // The public room and what user 2 wrote there stay, as do user 2's session and the others.
  EXPECT_EQ(count("SELECT COUNT(*) FROM ROOM WHERE ROOM_ID = 10"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM TEXT_MESSAGE WHERE TEXT_MESSAGE_ID = 101"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM ATTACHMENT_UPLOAD_TASK WHERE ATTACHMENT_ID = 1001"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM USER_SESSION_SNAPSHOT WHERE USER_ID = 2"), 1);
  // Users 2 and 3 remain.
  EXPECT_EQ(count("SELECT COUNT(*) FROM USER"), 2);
}

TEST_F(UserEngineImplTest, DeletionOfAnUnknownUserOnlyLogs) {
  test_support::LogCapture capture;
  m_users->deleteUserByUserId(42);
  // The inner quotes belong to the expected text, because QDebug puts quotes around a streamed
  // QString.
  EXPECT_EQ(capture.texts(QtCriticalMsg), QStringList{"\"User not found by userId=42.\""});
  EXPECT_TRUE(m_domainEvents.isEmpty());
}

TEST_F(UserEngineImplTest, UpdateToDeletionInProgressDeletesInALaterTurnUnlessTheStatusLeft) {
  // The interval is set on the implementation class, so this cast holds only while the engine's
  // user engine is a UserEngineImpl.
  auto *impl = static_cast<engine_impl::UserEngineImpl *>(m_users);
  EXPECT_EQ(impl->deferredDeletionIntervalMillis(), 1000);
  // With 0 the deletion is due at the next processing of events, so the test need not wait out the
  // default of 1000 ms.
  impl->setDeferredDeletionIntervalMillis(0);

  const struct {
    const char *label;
    UserStatus statusBeforeTheTimer;  // DeletionInProgress: nothing changes meanwhile
    bool isDeleted;
  } rows[] = {
      {"status kept", UserStatus::DeletionInProgress, true},
      {"moved to Suspended", UserStatus::Suspended, false},
      {"moved to Active", UserStatus::Active, false},
  };
  test_support::LogCapture debugLines;
  qint64 userId = 0;
  for (const auto &row : rows) {
    SCOPED_TRACE(row.label);
    // Each row gets a user of its own, so nothing left by an earlier row can affect a later one.
    ++userId;
    addUser(userId);
    m_users->updateUser(userWith(userId, QStringLiteral("user%1").arg(userId),
                                 UserStatus::DeletionInProgress));
    // Nothing happens inside the updating turn.
    EXPECT_FALSE(m_users->userByUserId(userId).isNull());
    // This second update comes before any events are processed, so the deletion is still pending
    // when the status changes, and it must then spare the user.
    if (row.statusBeforeTheTimer != UserStatus::DeletionInProgress) {
      m_users->updateUser(
          userWith(userId, QStringLiteral("user%1").arg(userId), row.statusBeforeTheTimer));
    }
    // Drops the events of the updates, so that the count below covers only the turn in which the
    // deletion comes due.
    m_domainEvents.clear();
    QCoreApplication::processEvents();
    EXPECT_EQ(m_users->userByUserId(userId).isNull(), row.isDeleted);
    EXPECT_EQ(m_domainEvents.filter("UserDeletedEngineEvent").size(), row.isDeleted ? 1 : 0);
  }
}

TEST_F(UserEngineImplTest, EveryDeletionInProgressUpdateSchedulesItsOwnDeletion) {
  static_cast<engine_impl::UserEngineImpl *>(m_users)->setDeferredDeletionIntervalMillis(0);
  addUser(1);
  const User deleting = userWith(1, "user1", UserStatus::DeletionInProgress);
  m_users->updateUser(deleting);
  // The same value again: a pending deletion does not keep a second one from being scheduled.
  m_users->updateUser(deleting);
  // Started after both updates, so the single line comes from the deferred deletions. The first
  // removes the user silently, and the second logs.
  test_support::LogCapture capture;
  QCoreApplication::processEvents();
  EXPECT_TRUE(m_users->userByUserId(1).isNull());
  // The second one finds the user gone.
  EXPECT_EQ(capture.texts(QtCriticalMsg), QStringList{"\"User not found by userId=1.\""});
}

TEST_F(UserEngineImplTest, PendingDeletionDiesWithTheEngine) {
  static_cast<engine_impl::UserEngineImpl *>(m_users)->setDeferredDeletionIntervalMillis(0);
  addUser(1);
  m_users->updateUser(userWith(1, "user1", UserStatus::DeletionInProgress));
  // The engine goes while a deletion is pending, and m_users dangles from here on. With nothing
  // left to query, the test passes by getting through the next turn without the deletion running
  // on a destroyed engine.
  m_engine.reset();
  QCoreApplication::processEvents();
}

TEST_F(UserEngineImplTest, CreateAndUpdateRefuseTakenIdsAndNames) {
  addUser(1, "anna");
  addUser(2, "bert");
  // The rows run in order against the same storage, so a stored row affects those after it: "Anna"
  // is there as user 4 while the update rows run. Log texts are compared whole, quotes and blanks
  // included.
  const struct {
    const char *label;
    bool isCreate;
    User user;
    QString log;  // empty: stored
  } rows[] = {
      {"create, null user", true, User(), "Wrong user argument: \"User[Null]\""},
      {"create, id 0", true, userWith(0, "erik"),
       "Wrong user argument: \"" + userWith(0, "erik").toString() + '"'},
      {"create, id below 0", true, userWith(-4, "finn"),
       "Wrong user argument: \"" + userWith(-4, "finn").toString() + '"'},
      {"create, id taken", true, userWith(1, "carl"), "User already exists with userId= 1"},
      {"create, name taken", true, userWith(3, "anna"), "User name is already taken by userId=1."},
      {"create, name differs in case", true, userWith(4, "Anna"), QString()},
      {"update, unknown id", false, userWith(9, "dora"), "\"User not found by userId=9.\""},
      {"update, name of another", false, userWith(2, "anna"),
       "User name is already taken by userId=1."},
      {"update, own name", false, userWith(2, "bert", UserStatus::Suspended), QString()},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.label);
    // For an id not stored yet, such as 3 in the row with the taken name, this is a null user, so
    // the comparison after a refusal also shows that nothing was created.
    const User before = m_users->userByUserId(row.user.userId());
    m_domainEvents.clear();
    test_support::LogCapture capture;
    if (row.isCreate) {
      m_users->createUser(row.user);
    } else {
      m_users->updateUser(row.user);
    }
    if (row.log.isEmpty()) {
      EXPECT_TRUE(capture.texts(QtCriticalMsg).isEmpty());
      EXPECT_EQ(m_users->userByUserId(row.user.userId()), row.user);
      // A stored create or update raises exactly one event.
      EXPECT_EQ(m_domainEvents.size(), 1);
    } else {
      EXPECT_EQ(capture.texts(QtCriticalMsg), QStringList{row.log});
      EXPECT_EQ(m_users->userByUserId(row.user.userId()), before);
      EXPECT_TRUE(m_domainEvents.isEmpty());
    }
  }
  // User 4 is named "Anna" by now, yet the look-up still gives user 1, because user names are
  // matched by exact case.
  EXPECT_EQ(m_users->userByUserName("anna").userId(), 1);
  // Users 1 and 2 from the start, plus user 4 from the one create that was accepted.
  EXPECT_EQ(count("SELECT COUNT(*) FROM USER"), 3);
}

TEST_F(UserEngineImplTest, UpdateRaisesTheNewAndTheOldValue) {
  addUser(1);
  // Fetched before the update, to be compared with the old value in the event.
  const User stored = m_users->userByUserId(1);
  const User changed = userWith(1, "user1", UserStatus::Suspended);
  User seenNew;
  User seenOld;
  m_onEvent = [&](const EngineEvent &event) {
    // Cast without checking the type, which relies on this update raising nothing but a
    // UserUpdatedEngineEvent. A further event from updateUser would need a type check here.
    const auto &updated = static_cast<const UserUpdatedEngineEvent &>(event);
    seenNew = updated.user();
    seenOld = updated.oldUser();
  };
  m_users->updateUser(changed);
  EXPECT_EQ(seenNew, changed);
  EXPECT_EQ(seenOld, stored);
}

TEST_F(UserEngineImplTest, EmailLookUpComparesTheFirstAddressIgnoringCase) {
  addUser(1, "nomail");
  addUser(2, "mixed", false, "Mixed.Case@Example.org");
  // The addUser calls here give at most one address, so the user with two is written straight to
  // storage.
  UserProperties twoAddresses;
  twoAddresses.m_emailAddresses = QStringList{"first@example.org", "second@example.org"};
  m_storage->userDao()->insertOrReplaceUser(
      User(3, "two", QString(), UserStatus::Active, false, twoAddresses, 1000, 1000));
  const struct {
    const char *label;
    QString argument;
    qint64 userId;  // 0: none
  } rows[] = {
      {"case differs", "mixed.case@EXAMPLE.org", 2},
      {"exact", "Mixed.Case@Example.org", 2},
      {"unknown", "other@example.org", 0},
      {"first of two", "FIRST@example.org", 3},
      {"second of two is not searched", "second@example.org", 0},
      {"empty matches the first user without an address", "", 1},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.label);
    const User found = m_users->userByEmailAddress(row.argument);
    // A null user is mapped to 0 to match the rows that expect no hit.
    EXPECT_EQ(found.isNull() ? 0 : found.userId(), row.userId);
  }
}

TEST_F(UserEngineImplTest, UsersToNotifyAreTheAdminsAndTheRoomMates) {
  addUser(1);
  addUser(2);
  addUser(3, "admin", true);
  addUser(4);
  addRoom(10);
  // Without a room, user 1 has no room mates and is not in the set either; only the admin is told.
  EXPECT_EQ(m_users->usersToNotifyAboutUser(1).list(), (QList<qint64>{3}));
  addMember(1, 10);
  addMember(2, 10);
  addMember(3, 10);
  // Once in a room, user 1 counts among its members and is told as well. User 3 qualifies both as
  // admin and as room mate but is listed once, and user 4 shares no room and is left out.
  EXPECT_EQ(m_users->usersToNotifyAboutUser(1).list(), (QList<qint64>{1, 2, 3}));
  EXPECT_EQ(m_users->userIdsByRoomId(10).list(), (QList<qint64>{1, 2, 3}));
  EXPECT_EQ(m_users->usersByRoomId(10).userIds().list(), (QList<qint64>{1, 2, 3}));
  // The unknown id 99 is dropped without a substitute, and the ids come back ascending whatever
  // the order of the argument.
  EXPECT_EQ(m_users->usersByUserIds({4, 99, 1}).userIds().list(), (QList<qint64>{1, 4}));
  EXPECT_TRUE(m_users->userByUserId(99).isNull());
}

}  // namespace
}  // namespace engine_impl_test
