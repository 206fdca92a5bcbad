/*
 * Checks who may read a room and who may create, change or delete the messages, issues and
 * meetings in it. SetUp stores permissions at three levels, the basic ones, a room's and a
 * member's, and one case table lists the decisions expected from them. The table serves two tests:
 * Rules asks a fresh watcher per row, and the clone test asks a copy of such a watcher. The last
 * two tests look at logging and at watchers that stay alive while the engine's data changes.
 */
#include <functional>

#include "CreateIssuesPermissionWatcher.h"
#include "CreateMeetingsPermissionWatcher.h"
#include "CreateTextMessagePermissionWatcher.h"
#include "DeleteTextMessagePermissionWatcher.h"
#include "LogCapture.h"
#include "PermissionWatcherTestFixture.h"
#include "ReadRoomContentPermissionWatcher.h"
#include "ServerPropertyEngine.h"
#include "SetIssuePropertyPermissionWatcher.h"
#include "UpdateTextMessagePermissionWatcher.h"
#include "UserToRoomRelationEngine.h"

namespace permission_watchers_test {
namespace {

using P = RoomPermissions;
using Factory = std::function<PermissionWatcher *(Engine *)>;

const QString kSameType = QStringLiteral("Text message is already has the same text message type");
const QString kNotOwner = QStringLiteral("Requester is not the owner of this text message");
const QString kMeetingInDiscussion = QStringLiteral("Creating meetings in discussion is forbidden");

// Basic public room permissions deny changing unrelated issues; basic private ones grant all.
//   users: 1 admin (no rooms), 2 moderator of 10, 3 member of 10, 11 (no issues) and 12,
//          4 member of 10, 5 suspended admin in 10, 6 member of 11 and 12
//   rooms: 10 public, 11 public (replies and meetings denied), 12 private
//   messages: 100 by 3 in 10, 101 by 3 replying to 100, 102 issue by 2 in 10 assigned to 4,
//             110 by 3 in 11, 111 by 3 replying to 110, 120 issue by 3 in 12
class TextMessageWatchersTest : public PermissionWatcherTest {
 protected:
  void SetUp() override {
    PermissionWatcherTest::SetUp();
    // Starting from all-granted leaves one refusal that comes from the basic level. Without it,
    // user 3, who is neither author nor assignee of issue 102, could change that issue. In private
    // room 12, where this denial doesn't apply, user 6 may change issue 120.
    RoomPermissions basicPublic = RoomPermissions::allGranted();
    basicPublic.m_canChangePropertiesOfUnrelatedIssues = PermissionState::Denied;
    storeBasicPublicRoomPermissions(basicPublic);

    addUser(1, true);
    for (const qint64 userId : {2, 3, 4, 6}) {
      addUser(userId);
    }
    addUser(5, true, UserStatus::Suspended);
    // Only the two flags named below are denied by the room. A flag left at its default doesn't
    // refuse by itself, as user 6 may still create an issue here.
    RoomPermissions room11;
    room11.m_canSendTextMessagesInDiscussion = PermissionState::Denied;
    room11.m_canCreateMeetings = PermissionState::Denied;
    addRoom(10);
    addRoom(11, RoomType::Public, room11);
    addRoom(12, RoomType::Private);
    // Denies issues to user 3 in room 11 only. User 6 is in the same room without this denial, so
    // the two rows for main-thread issues there differ by nothing but the personal flag.
    RoomPermissions noIssues;
    noIssues.m_canCreateIssues = PermissionState::Denied;
    addMember(2, 10, true);
    addMember(3, 10);
    addMember(3, 11, false, noIssues);
    addMember(3, 12);
    addMember(4, 10);
    addMember(5, 10);
    addMember(6, 11);
    addMember(6, 12);
    // The fourth argument is the parent message, 0 or left out for a top-level one. Message 101
    // replies to 100 and so can't be a parent itself; 110 lies in room 11 and can't be replied to
    // from room 10. For 102 the last argument names user 4 as assignee, which lets a plain member
    // change that issue.
    addMessage(100, 3, 10);
    addMessage(101, 3, 10, 100);
    addMessage(102, 2, 10, 0, TextMessageType::Issue, {4});
    addMessage(110, 3, 11);
    addMessage(111, 3, 11, 110);
    addMessage(120, 3, 12, 0, TextMessageType::Issue);
  }

  Permission permissionOf(const Factory &factory) {
    // The factory's watcher is owned here and destroyed on return. The Permission is returned by
    // value, so the caller doesn't depend on the watcher.
    std::unique_ptr<PermissionWatcher> watcher(factory(engine()));
    return watcher->permission();
  }
};

struct Case {
  const char *name;
  Factory factory;
  Permission expected;
};

template <typename Watcher, typename... Args>
Factory make(Args... args) {
  // The arguments are captured by value and keep their deduced types until the watcher is
  // constructed. A bare 10 would be kept as an int, so the table writes qint64(10) and lets the
  // constructor be picked by the exact type.
  return [=](Engine *engine) { return new Watcher(args..., engine); };
}

// CreateTextMessagePermissionWatcher accepts either a bool or a parent id in second place. A bare
// 0 would be an int, which converts equally well to both, whereas this constant matches the parent
// id exactly.
const qint64 kNoParent = 0;

std::vector<Case> watcherCases() {
  using Read = ReadRoomContentPermissionWatcher;
  using Issues = CreateIssuesPermissionWatcher;
  using Meetings = CreateMeetingsPermissionWatcher;
  using Create = CreateTextMessagePermissionWatcher;
  using Update = UpdateTextMessagePermissionWatcher;
  using Delete = DeleteTextMessagePermissionWatcher;
  using SetIssue = SetIssuePropertyPermissionWatcher;
  const TextMessageType regular = TextMessageType::Regular;
  const TextMessageType issue = TextMessageType::Issue;
  const TextMessageType meeting = TextMessageType::Meeting;
  const qint64 u1 = 1, u2 = 2, u3 = 3, u4 = 4, u5 = 5, u6 = 6, u77 = 77;
  const qint64 p100 = 100, p101 = 101, p110 = 110, p999 = 999;
  // Changing an issue's properties works by more than one route: user 3 may do so even on regular
  // message 100 as its author, while user 4, who may not update it, is refused with "Issue
  // expected". Being a moderator counts per room: user 2 may delete 100 in room 10 but not 110 in
  // room 11. Authorship doesn't lift a room's denial, so 3 can't delete the reply 111.
  return {
      {"read: member", make<Read>(qint64(10), u3), granted()},
      {"read: admin who is no member", make<Read>(qint64(10), u1),
       denied("UserToRoomRelation not found by userId=1 and roomId=10.")},

      {"issues: member", make<Issues>(qint64(10), u3), granted()},
      {"issues: denied personally", make<Issues>(qint64(11), u3), denied()},
      {"issues: no member", make<Issues>(qint64(11), u4), denied()},

      {"meetings: main thread", make<Meetings>(qint64(10), false, u3), granted()},
      {"meetings: in discussion", make<Meetings>(qint64(10), true, u3),
       denied(kMeetingInDiscussion)},
      {"meetings: denied by the room", make<Meetings>(qint64(11), false, u6), denied()},

      {"create: regular without a type", make<Create>(qint64(10), false, u3), granted()},
      {"create: reply where replies are denied", make<Create>(qint64(11), true, regular, u6),
       denied()},
      {"create: issue without the issue flag", make<Create>(qint64(11), false, issue, u3),
       denied()},
      {"create: issue in the main thread", make<Create>(qint64(11), false, issue, u6), granted()},
      {"create: issue reply needs the reply flag too", make<Create>(qint64(11), true, issue, u6),
       denied()},
      {"create: meeting in discussion", make<Create>(qint64(10), true, meeting, u3),
       denied(kMeetingInDiscussion)},
      {"create: meeting in the main thread", make<Create>(qint64(10), false, meeting, u3),
       granted()},

      {"create reply: to a top-level message", make<Create>(qint64(10), p100, regular, u3),
       granted()},
      {"create reply: parent missing", make<Create>(qint64(10), p999, regular, u3),
       denied("TextMessage not found by textMessageId=999.")},
      {"create reply: parent is a reply", make<Create>(qint64(10), p101, regular, u3),
       denied("Top level TextMessage expected by textMessageId=101.")},
      {"create reply: parent in another room", make<Create>(qint64(10), p110, regular, u3),
       denied("TextMessage belongs to another room, textMessageId=110.")},
      {"create reply: replies denied", make<Create>(qint64(11), p110, regular, u6), denied()},
      {"create reply: meeting", make<Create>(qint64(10), p100, meeting, u3),
       denied(kMeetingInDiscussion)},
      {"create reply: no parent is the main thread",
       make<Create>(qint64(10), kNoParent, meeting, u3), granted()},

      {"update: author", make<Update>(p100, u3), granted()},
      {"update: author of a reply", make<Update>(p101, u3), granted()},
      {"update: author where replies are denied", make<Update>(qint64(111), u3), denied()},
      {"update: another member", make<Update>(p100, u4), denied(kNotOwner)},
      {"update: moderator", make<Update>(p100, u2), granted()},
      {"update: admin who is no member", make<Update>(p100, u1), granted()},
      {"update: suspended admin", make<Update>(p100, u5), denied(kNotOwner)},
      {"update: message missing", make<Update>(p999, u3),
       denied("TextMessage not found by textMessageId=999.")},
      {"update type: the same type, even for an admin", make<Update>(p100, regular, u1),
       denied(kSameType)},
      {"update type: into a meeting", make<Update>(p100, meeting, u3), granted()},
      {"update type: a reply into a meeting", make<Update>(p101, meeting, u2),
       denied(kMeetingInDiscussion)},
      {"update type: into an issue without the flag", make<Update>(p110, issue, u3), denied()},
      {"update type: into an issue, not the owner", make<Update>(p100, issue, u4),
       denied(kNotOwner)},

      {"delete: author", make<Delete>(p100, u3), granted()},
      {"delete: another member", make<Delete>(p100, u4), denied(kNotOwner)},
      {"delete: moderator", make<Delete>(p100, u2), granted()},
      {"delete: moderator of another room", make<Delete>(p110, u2), denied(kNotOwner)},
      {"delete: author where replies are denied", make<Delete>(qint64(111), u3), denied()},
      {"delete: message missing", make<Delete>(p999, u2),
       denied("TextMessage not found by textMessageId=999.")},

      {"issue: message missing", make<SetIssue>(p999, u3),
       denied("TextMessage not found by textMessageId=999.")},
      {"issue: requester missing", make<SetIssue>(qint64(102), u77),
       denied("User not found by userId=77.")},
      {"issue: requester no member", make<SetIssue>(qint64(102), u6),
       denied("UserToRoomRelation not found by userId=6 and roomId=10.")},
      {"issue: admin who is no member", make<SetIssue>(qint64(102), u1),
       denied("UserToRoomRelation not found by userId=1 and roomId=10.")},
      {"issue: moderator", make<SetIssue>(qint64(102), u2), granted()},
      {"issue: assignee", make<SetIssue>(qint64(102), u4), granted()},
      {"issue: stranger without the flag", make<SetIssue>(qint64(102), u3), denied()},
      {"issue: stranger with the flag", make<SetIssue>(qint64(120), u6), granted()},
      {"issue: regular message", make<SetIssue>(p100, u4), denied("Issue expected")},
      {"issue: regular message its author may change", make<SetIssue>(p100, u3), granted()},
  };
}

TEST_F(TextMessageWatchersTest, Rules) {
  test_support::LogCapture capture;  // Moderator checks of non-members log.
  for (const Case &c : watcherCases()) {
    // EXPECT_EQ doesn't stop the loop, so several rows can fail in one run; the trace puts the
    // row's name into each failure message.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(permissionOf(c.factory), c.expected);
  }
}

TEST_F(TextMessageWatchersTest, ACloneDecidesTheSameForTheSameSubject) {
  test_support::LogCapture capture;
  // Takes the copies as children and deletes them when the test ends. It is declared outside the
  // loop, so each copy outlives its original, which the unique_ptr destroys at the end of the
  // iteration.
  QObject owner;
  for (const Case &c : watcherCases()) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<PermissionWatcher> watcher(c.factory(engine()));
    PermissionWatcher *copy = watcher->clone(&owner);
    EXPECT_EQ(copy->parent(), &owner);
    // A clone made as another class would report a different name. className() returns C strings,
    // hence the comparison by content and not by pointer.
    EXPECT_STREQ(copy->metaObject()->className(), watcher->metaObject()->className());
    EXPECT_EQ(copy->requesterUserId(), watcher->requesterUserId());
    EXPECT_EQ(copy->permission(), c.expected);
  }
}

TEST_F(TextMessageWatchersTest, AModeratorCheckOfANonMemberIsLogged) {
  test_support::LogCapture capture;
  // User 2 moderates room 10 but has no relation to room 11, where message 110 lies. The refusal
  // speaks of ownership only; the failed lookup behind it shows up in the log.
  EXPECT_EQ(permissionOf(make<DeleteTextMessagePermissionWatcher>(qint64(110), qint64(2))),
            denied(kNotOwner));
  EXPECT_EQ(capture.texts(QtCriticalMsg),
            QStringList{"\"UserToRoomRelation not found by userId=2 and roomId=11.\""});
}

TEST_F(TextMessageWatchersTest, AWatcherFollowsTheEngine) {
  CreateIssuesPermissionWatcher issues(10, 3, engine());
  SetIssuePropertyPermissionWatcher issueProperty(100, 4, engine());
  ChangedCounter issuesChanged(&issues);
  ChangedCounter issuePropertyChanged(&issueProperty);
  ASSERT_EQ(issues.permission(), granted());
  ASSERT_EQ(issueProperty.permission(), denied("Issue expected"));

  RoomPermissions noIssues = RoomPermissions::allGranted();
  noIssues.m_canCreateIssues = PermissionState::Denied;
  // Set through the engine, which the live watchers follow. Neither room 10 nor user 3's
  // membership in it has a setting of its own for issues, so the basic denial gets through.
  engine()->serverPropertyEngine()->setBasicPublicRoomPermissions(noIssues);
  EXPECT_EQ(issues.permission(), denied());
  EXPECT_EQ(issuesChanged.count, 1);
  // An event that changes nothing the rules read.
  engine()->userToRoomRelationEngine()->updateUserToRoomRelation(relationOf(2, 10, true));
  EXPECT_EQ(issuesChanged.count, 1);
  EXPECT_EQ(issuePropertyChanged.count, 0);

  // The reason alone changes.
  engine()->userToRoomRelationEngine()->deleteUserToRoomRelationByUserIdAndRoomId(4, 10);
  EXPECT_EQ(issueProperty.permission(),
            denied("UserToRoomRelation not found by userId=4 and roomId=10."));
  // Denied before and after, yet counted: a watcher reports a new reason as a change too, not only
  // a new state.
  EXPECT_EQ(issuePropertyChanged.count, 1);

  engine()->serverPropertyEngine()->setBasicPublicRoomPermissions(RoomPermissions::allGranted());
  EXPECT_EQ(issues.permission(), granted());
  EXPECT_EQ(issuesChanged.count, 2);
}

}  // namespace
}  // namespace permission_watchers_test
