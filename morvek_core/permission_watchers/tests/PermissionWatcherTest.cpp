/*
 * Exercises what PermissionWatcher itself provides: recomputing on engine events, signalling a
 * changed result, a fallback rule, and the admin and moderator helpers. ProbeWatcher replaces a
 * real rule by returning a Permission that the test owns, so a test changes the answer and then
 * raises an engine event to make the watcher look again. Between those two steps the watcher keeps
 * its earlier result.
 */
#include "PermissionWatcherTestFixture.h"

#include "LogCapture.h"
#include "ServerPropertyEngine.h"

namespace permission_watchers_test {
namespace {

// A watcher whose rule answers what the test holds, with the base's helpers opened up.
class ProbeWatcher : public PermissionWatcher {
 public:
  ProbeWatcher(const Permission *answer, qint64 requesterUserId, Engine *engine,
               QObject *parent = nullptr)
      : PermissionWatcher(requesterUserId, engine, parent), m_answer(answer) {
    // Called in this constructor because a virtual call made from the base constructor would not
    // reach this class's determinePermission().
    updatePermission();
  }

  PermissionWatcher *clone(QObject *parent) const override {
    return new ProbeWatcher(m_answer, requesterUserId(), engine(), parent);
  }
  Permission determinePermission() const override {
    ++computations;
    return *m_answer;
  }

  using PermissionWatcher::isRequesterAdmin;
  using PermissionWatcher::isRoomModerator;

  // Mutable because determinePermission() is const. The computation made in the constructor counts
  // too.
  mutable int computations = 0;

 private:
  // Borrowed from the test and shared with clones, so it has to outlive them all.
  const Permission *m_answer;
};

// Leaves the rule to the base.
class RulelessWatcher : public PermissionWatcher {
 public:
  RulelessWatcher(qint64 requesterUserId, Engine *engine)
      : PermissionWatcher(requesterUserId, engine) {
    updatePermission();
  }
  PermissionWatcher *clone(QObject *parent) const override {
    Q_UNUSED(parent);
    return nullptr;
  }
};

class PermissionWatcherBaseTest : public PermissionWatcherTest {
 protected:
  // Any engine event will do; every one makes a watcher recompute.
  void raiseEngineEvent() {
    // The counter gives a new server id each time, "1", then "2", so no call repeats the stored
    // value.
    engine()->serverPropertyEngine()->setServerId(QByteArray::number(++m_eventCount));
  }
  int m_eventCount = 0;
};

TEST_F(PermissionWatcherBaseTest, ChangedFiresOnlyWhenTheResultDiffers) {
  Permission answer = granted();
  ProbeWatcher watcher(&answer, 1, engine());
  // Connected after the constructor has already computed once, so only later changes are counted.
  ChangedCounter changed(&watcher);
  EXPECT_EQ(watcher.permission(), granted());
  EXPECT_EQ(watcher.computations, 1);

  raiseEngineEvent();
  EXPECT_EQ(watcher.computations, 2);
  EXPECT_EQ(changed.count, 0);

  answer = denied(QStringLiteral("first"));
  raiseEngineEvent();
  EXPECT_EQ(changed.count, 1);
  EXPECT_EQ(watcher.permission(), denied(QStringLiteral("first")));

  // The reason alone is a change.
  answer = denied(QStringLiteral("second"));
  raiseEngineEvent();
  // The second event brings the same answer and must add nothing, so the count stops at 2.
  raiseEngineEvent();
  EXPECT_EQ(changed.count, 2);
  EXPECT_EQ(watcher.permission(), denied(QStringLiteral("second")));
}

TEST_F(PermissionWatcherBaseTest, ConstructionComputesAndCloneComputesAgain) {
  Permission answer = denied(QStringLiteral("why"));
  QObject owner;
  ProbeWatcher watcher(&answer, 1, engine());
  answer = granted();
  std::unique_ptr<PermissionWatcher> copy(watcher.clone(&owner));
  // Detached from the owner so that the unique_ptr alone owns the copy.
  copy->setParent(nullptr);
  EXPECT_EQ(watcher.permission(), denied(QStringLiteral("why")));
  EXPECT_EQ(copy->permission(), granted());
  EXPECT_EQ(copy->requesterUserId(), 1);
}

TEST_F(PermissionWatcherBaseTest, ADeletedWatcherHearsNoMore) {
  Permission answer = granted();
  auto *watcher = new ProbeWatcher(&answer, 1, engine());
  delete watcher;
  raiseEngineEvent();  // Must not reach the deleted watcher.
  SUCCEED();
}

TEST_F(PermissionWatcherBaseTest, TheBaseRuleLogsAndDenies) {
  test_support::LogCapture capture;
  RulelessWatcher watcher(1, engine());
  EXPECT_EQ(watcher.permission(), denied());
  EXPECT_EQ(capture.texts(QtCriticalMsg), QStringList{"Implement me in subclass"});
}

TEST_F(PermissionWatcherBaseTest, AdminAndModeratorHelpers) {
  addUser(1, true);
  addUser(2, true, UserStatus::Suspended);
  addUser(3);
  addRoom(10);
  addMember(3, 10, true);
  addMember(1, 10);
  const Permission answer = granted();

  // The admin flag counts only for an active user: user 2 is a suspended admin, and 99 does not
  // exist.
  EXPECT_TRUE(ProbeWatcher(&answer, 1, engine()).isRequesterAdmin());
  EXPECT_FALSE(ProbeWatcher(&answer, 2, engine()).isRequesterAdmin());
  EXPECT_FALSE(ProbeWatcher(&answer, 3, engine()).isRequesterAdmin());
  EXPECT_FALSE(ProbeWatcher(&answer, 99, engine()).isRequesterAdmin());

  test_support::LogCapture capture;
  EXPECT_TRUE(ProbeWatcher(&answer, 3, engine()).isRoomModerator(10));
  EXPECT_FALSE(ProbeWatcher(&answer, 1, engine()).isRoomModerator(10));
  EXPECT_TRUE(capture.isEmpty());
  // A plain member gets a silent false above, but a missing relation also logs an error. The inner
  // quotes in the expected text come from streaming a QString to the Qt log.
  EXPECT_FALSE(ProbeWatcher(&answer, 3, engine()).isRoomModerator(11));
  EXPECT_EQ(capture.texts(QtCriticalMsg),
            QStringList{"\"UserToRoomRelation not found by userId=3 and roomId=11.\""});
}

}  // namespace
}  // namespace permission_watchers_test
