/*
 * Checks what six attachment watchers decide about creating, uploading, downloading, renaming or
 * deleting, and moving files, including the exact denial reason. SetUp fills two rooms through the
 * storage layer, attachmentCases() pairs watchers over that data with the expected Permission, and
 * the Rules test runs the whole table against the engine. A separate test keeps one watcher alive
 * while the membership behind it is deleted. The ids in the table make sense only together with
 * the data of SetUp, so the two have to be edited in step.
 */
#include "Attachment.h"
#include "AttachmentDao.h"
#include "CreateAttachmentForExistingTextMessagePermissionWatcher.h"
#include "CreateAttachmentWithNewTextMessagePermissionWatcher.h"
#include "DownloadAttachmentPermissionWatcher.h"
#include "LogCapture.h"
#include "MoveAttachmentToAnotherTextMessagePermissionWatcher.h"
#include "RenameOrDeleteAttachmentPermissionWatcher.h"
#include "UploadAttachmentPermissionWatcher.h"
#include "UserToRoomRelationEngine.h"
#include "WatcherCaseTable.h"

namespace permission_watchers_test {
namespace {

// The expected reasons must match the watchers' texts to the letter, because Permission equality
// compares the reason as well as the flag, and is case-sensitive.
const QString kNotMessageOwner = QStringLiteral("Requester is not the owner of this text message");
const QString kNotAttachmentOwner =
    QStringLiteral("The requester user is not the owner of this attachment");
const QString kCannotUpdate = QStringLiteral(
    "Since there is no permission to update a text message, there is no permission to add an "
    "attachment to it.");

// Both parameters are qint64, so swapped arguments still compile: noRelation(5, 10) gives
// "UserToRoomRelation not found by userId=5 and roomId=10."
QString noRelation(qint64 userId, qint64 roomId) {
  return QStringLiteral("UserToRoomRelation not found by userId=%1 and roomId=%2.")
      .arg(userId)
      .arg(roomId);
}

// The basic permissions are the built-in all-Granted ones.
//   users: 1 admin, 2 to 8 plain
//   rooms: 10 public: moderator 2, members 3, 4, 6 (may not edit own messages), 7 (may neither
//             attach to own messages nor send files)
//          11 public that denies files in discussions: members 1, 3, 8
//   messages: 100 by 3 in 10, 101 by 3 replying to 100, 102 by 6 in 10, 103 by 7 in 10,
//             110 by 3 in 11, 111 by 3 replying to 110
//   attachments: 500 + the last two digits of their message (500, 501, 502, 503, 510, 511)
class AttachmentWatchersTest : public PermissionWatcherTest {
 protected:
  // The base SetUp has to come first, because it creates m_storage, through which the add helpers
  // write.
  void SetUp() override {
    PermissionWatcherTest::SetUp();
    addUser(1, true);
    for (qint64 userId = 2; userId <= 8; ++userId) {
      addUser(userId);
    }
    // Flags not set here stay Inherited, so in room 11 the main thread still takes files while
    // discussions do not.
    RoomPermissions noFilesInDiscussions;
    noFilesInDiscussions.m_canSendFilesIntoRoomInDiscussion = PermissionState::Denied;
    addRoom(10);
    addRoom(11, RoomType::Public, noFilesInDiscussions);
    // Denied editing also denies attaching to own messages in the main thread, but not sending
    // files there. User 6 therefore keeps one of the two ways to upload.
    RoomPermissions noEditing;
    noEditing.m_canEditOrDeleteOwnTextMessagesInMainThread = PermissionState::Denied;
    // Both flags are needed: either one is enough for an upload, so denying only the attaching
    // would leave user 7 in the position of user 6.
    RoomPermissions noFiles;
    noFiles.m_canAttachOrDeleteFilesInOwnTextMessagesInMainThread = PermissionState::Denied;
    noFiles.m_canSendFilesIntoRoomInMainThread = PermissionState::Denied;
    addMember(2, 10, true);
    addMember(3, 10);
    addMember(4, 10);
    addMember(6, 10, false, noEditing);
    addMember(7, 10, false, noFiles);
    // The admin joins room 11 but not room 10, so the table can show that an admin without a
    // relation is refused when adding a file to an existing message.
    addMember(1, 11);
    addMember(3, 11);
    addMember(8, 11);
    addMessageWithAttachment(100, 3, 10);
    addMessageWithAttachment(101, 3, 10, 100);
    addMessageWithAttachment(102, 6, 10);
    addMessageWithAttachment(103, 7, 10);
    addMessageWithAttachment(110, 3, 11);
    addMessageWithAttachment(111, 3, 11, 110);
  }

  // The attachment id is derived from the message id: 400 + 111 = 511 for message 111. A parent id
  // of 0 puts the message into the main thread.
  void addMessageWithAttachment(qint64 textMessageId, qint64 userId, qint64 roomId,
                                qint64 parentTextMessageId = 0) {
    addMessage(textMessageId, userId, roomId, parentTextMessageId);
    m_storage->attachmentDao()->insertAttachment(Attachment(
        400 + textMessageId, textMessageId, roomId, AttachmentState::Initial,
        QStringLiteral("file.txt"), 10, QByteArray(), AttachmentProperties(), 1000, 1000));
  }
};

std::vector<WatcherCase> attachmentCases() {
  using WithNew = CreateAttachmentWithNewTextMessagePermissionWatcher;
  using ForExisting = CreateAttachmentForExistingTextMessagePermissionWatcher;
  using Upload = UploadAttachmentPermissionWatcher;
  using Download = DownloadAttachmentPermissionWatcher;
  using RenameOrDelete = RenameOrDeleteAttachmentPermissionWatcher;
  using Move = MoveAttachmentToAnotherTextMessagePermissionWatcher;
  using Ids = QList<qint64>;
  // The expected reason shows which check answers first. User 5 is outside room 10 and gets the
  // missing relation for an existing message, but the ownership reason when uploading or renaming
  // attachment 500. Author 7 passes the ownership check and fails on the permissions, which give
  // no reason; a bare denied() expects exactly that. For a download each id in the list counts:
  // user 8 gets past 510 but is refused for 500, and an empty list is granted even to user 5.
  return {
      {"new: no member", watcherOf<WithNew>(10, false, 5), denied(noRelation(5, 10))},
      {"new: main thread", watcherOf<WithNew>(10, false, 3), granted()},
      {"new: discussion where files are denied", watcherOf<WithNew>(11, true, 3), denied()},
      {"new: main thread of that room", watcherOf<WithNew>(11, false, 3), granted()},
      {"new: may send no files", watcherOf<WithNew>(10, false, 7), denied()},
      {"new: admin member", watcherOf<WithNew>(11, true, 1), granted()},

      {"existing: message missing", watcherOf<ForExisting>(999, 3),
       denied("TextMessage not found by textMessageId=999.")},
      {"existing: no member", watcherOf<ForExisting>(100, 5), denied(noRelation(5, 10))},
      {"existing: admin who is no member", watcherOf<ForExisting>(100, 1),
       denied(noRelation(1, 10))},
      {"existing: admin member", watcherOf<ForExisting>(110, 1), granted()},
      {"existing: moderator", watcherOf<ForExisting>(100, 2), granted()},
      {"existing: another member", watcherOf<ForExisting>(100, 4), denied(kNotMessageOwner)},
      {"existing: author", watcherOf<ForExisting>(100, 3), granted()},
      {"existing: author of a reply", watcherOf<ForExisting>(111, 3), granted()},
      {"existing: author who may not update it", watcherOf<ForExisting>(102, 6),
       denied(kCannotUpdate)},
      {"existing: author who may not attach", watcherOf<ForExisting>(103, 7), denied()},

      {"upload: attachment missing", watcherOf<Upload>(999, 3),
       denied("Attachment not found by attachmentId=999.")},
      // Only the author of the message fills its files, whoever else may send files there.
      {"upload: another member's message", watcherOf<Upload>(500, 4),
       denied(kNotAttachmentOwner)},
      {"upload: moderator, not the author", watcherOf<Upload>(500, 2),
       denied(kNotAttachmentOwner)},
      {"upload: admin, not the author", watcherOf<Upload>(510, 1), denied(kNotAttachmentOwner)},
      {"upload: no member", watcherOf<Upload>(500, 5), denied(kNotAttachmentOwner)},
      {"upload: author", watcherOf<Upload>(500, 3), granted()},
      {"upload: own message, may not attach but send", watcherOf<Upload>(502, 6), granted()},
      {"upload: may neither attach nor send", watcherOf<Upload>(503, 7), denied()},
      {"upload: own reply where files are denied", watcherOf<Upload>(511, 3), granted()},

      {"download: member", watcherOf<Download>(Ids{500}, 4), granted()},
      {"download: the second is missing", watcherOf<Download>(Ids{500, 999}, 3),
       denied("Attachment not found by attachmentId=999.")},
      {"download: the second is in another room", watcherOf<Download>(Ids{510, 500}, 8),
       denied(noRelation(8, 10))},
      {"download: none", watcherOf<Download>(Ids{}, 5), granted()},
      {"download: one id, no member", watcherOf<Download>(qint64(510), 4),
       denied(noRelation(4, 11))},

      {"rename: attachment missing", watcherOf<RenameOrDelete>(999, 3),
       denied("Attachment not found by attachmentId=999.")},
      {"rename: moderator", watcherOf<RenameOrDelete>(500, 2), granted()},
      {"rename: admin", watcherOf<RenameOrDelete>(510, 1), granted()},
      {"rename: another member", watcherOf<RenameOrDelete>(500, 4), denied(kNotAttachmentOwner)},
      {"rename: no member", watcherOf<RenameOrDelete>(500, 5), denied(kNotAttachmentOwner)},
      {"rename: author", watcherOf<RenameOrDelete>(501, 3), granted()},
      {"rename: author who may not edit", watcherOf<RenameOrDelete>(502, 6), denied()},
      {"rename: author who may not attach", watcherOf<RenameOrDelete>(503, 7), denied()},

      {"move: own to own", watcherOf<Move>(500, 110, 3), granted()},
      {"move: to another member's message", watcherOf<Move>(500, 102, 3), denied()},
      {"move: from a message one may not edit", watcherOf<Move>(502, 100, 6), denied()},
      {"move: to a missing message", watcherOf<Move>(500, 999, 2), denied()},
      {"move: moderator within the room", watcherOf<Move>(502, 103, 2), granted()},
  };
}

TEST_F(AttachmentWatchersTest, Rules) {
  test_support::LogCapture capture;  // Moderator checks of non-members log.
  expectDecisions(engine(), attachmentCases());
}

// The deletion goes through the engine so that it raises the event that makes the living watcher
// recompute. User 3 is still the author of message 100, so the denial carries no ownership reason.
TEST_F(AttachmentWatchersTest, UploadFollowsTheMembership) {
  UploadAttachmentPermissionWatcher upload(500, 3, engine());
  ChangedCounter changed(&upload);
  ASSERT_EQ(upload.permission(), granted());
  engine()->userToRoomRelationEngine()->deleteUserToRoomRelationByUserIdAndRoomId(3, 10);
  EXPECT_EQ(upload.permission(), denied());
  EXPECT_EQ(changed.count, 1);
}

}  // namespace
}  // namespace permission_watchers_test
