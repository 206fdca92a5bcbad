// An import works a bounded slice per event-loop turn: between its slices another connection is
// served, a name taken meanwhile is refused, and the accounts and memberships in the end are
// those of an import in one go.
#include <gmock/gmock.h>

#include "NetworkMessageProcessor.h"
#include "RequestHandlerTestSupport.h"
#include "RoomEngine.h"
#include "UserEngine.h"
#include "UserSet.h"
#include "UserToRoomRelationEngine.h"
#include "FlatSet.h"
#include "LogCapture.h"
#include "WorkSlice.h"
#include "diagnostics/ping/TcpPingRequest.h"
#include "diagnostics/ping/TcpPingResponse.h"
#include "user/import_users/ImportUsersRequest.h"
#include "user/import_users/ImportUsersResponse.h"

using namespace client_server_protocol;
using network_message_processor_test::ServerTestFixture;
using test_support::LogCapture;
using test_support::NativeTestClient;
using test_support::waitUntil;

namespace {

constexpr int kItemsPerSlice = 10;
constexpr int kSlicedEntryCount = 35;

class ImportUsersSlicingTest : public ServerTestFixture {
 protected:
  void SetUp() override {
    ServerTestFixture::SetUp();
    m_processor = wireProcessor();
    UserEngine *users = engine()->userEngine();
    m_adminId = users->nextUserId();
    users->createUser(User(m_adminId, QStringLiteral("admin"), QString(), UserStatus::Active,
                           true, UserProperties(), 1000, 1000));
    RoomProperties autoAdd;
    autoAdd.setAutoAddNewUsersToThisRoom(true);
    m_everybodyId = engine()->roomEngine()->nextRoomId();
    engine()->roomEngine()->createRoom(
        Room(m_everybodyId, RoomType::Public, QStringLiteral("Everybody"), autoAdd, 1000, 1000),
        UserToRoomRelationSet({UserToRoomRelation(m_adminId, m_everybodyId, {})}));
    WorkSlice::setItemLimitForTests(kItemsPerSlice);
    WorkSlice::holdContinuations();
  }

  void TearDown() override {
    WorkSlice::releaseContinuations();
    WorkSlice::setItemLimitForTests(0);
    delete m_processor;
    ServerTestFixture::TearDown();
  }

  // The users of the import, and those of them in the room every new user joins.
  std::pair<qsizetype, qsizetype> importedAndMembers() {
    qsizetype imported = 0;
    qsizetype members = 0;
    const FlatSet<qint64> memberIds = engine()->userEngine()->userIdsByRoomId(m_everybodyId);
    const UserSet users = engine()->userEngine()->allUsers();
    for (const User &user : users.users()) {
      if (user.userName().startsWith(QStringLiteral("imported"))) {
        ++imported;
        members += memberIds.contains(user.userId()) ? 1 : 0;
      }
    }
    return {imported, members};
  }

  // Lets the one waiting slice run and holds the one after it.
  static void step() {
    WorkSlice::releaseContinuations();
    WorkSlice::holdContinuations();
  }

  NetworkMessageProcessor *m_processor = nullptr;
  qint64 m_adminId = 0;
  qint64 m_everybodyId = 0;
};

TEST_F(ImportUsersSlicingTest, EachTurnImportsASliceAndOtherConnectionsAreServedBetween) {
  NativeTestClient admin;
  ASSERT_NE(logIn(&admin, m_adminId), nullptr);
  QList<UserToImport> entries;
  for (int i = 0; i < kSlicedEntryCount; ++i) {
    UserToImport entry;
    entry.m_isNull = false;
    // A blank password needs no hash: without slices, the whole import would be one turn.
    entry.m_userName = QStringLiteral("imported%1").arg(i);
    entry.m_isAdmin = i == 3;
    entries.append(entry);
  }
  // A bad entry is an item of its slice too.
  entries[12].m_userName = QStringLiteral("no spaces");
  admin.send(ImportUsersRequest(10, entries));
  const auto answered = [&] {
    for (const auto &message : admin.receivedMessages()) {
      if (message.dynamicCast<ImportUsersResponse>() != nullptr) {
        return true;
      }
    }
    return false;
  };

  NativeTestClient other;
  ASSERT_TRUE(other.connectToServer(server()->listenerEndpoint().port()));
  LogCapture log;
  // What is stored after each slice: the entries, then in the same turns the automatic
  // memberships. Between the first two slices another user takes a name the import has not
  // reached yet.
  const std::pair<qsizetype, qsizetype> slices[] = {{10, 0},  {19, 0},  {28, 0},
                                                     {33, 5}, {33, 15}, {33, 25}};
  for (const auto &slice : slices) {
    SCOPED_TRACE(testing::Message() << slice.first << " users, " << slice.second << " members");
    ASSERT_TRUE(waitUntil([&] { return importedAndMembers() == slice; }));
    const auto pong = other.sendAndWaitForResponse(TcpPingRequest(other.nextRequestId(), 0, 0));
    ASSERT_NE(pong.dynamicCast<TcpPingResponse>(), nullptr);
    EXPECT_EQ(importedAndMembers(), slice);
    EXPECT_FALSE(answered());
    if (slice.first == 10) {
      engine()->userEngine()->createUser(User(engine()->userEngine()->nextUserId(),
                                              QStringLiteral("IMPORTED20"), QString(),
                                              UserStatus::Active, false, UserProperties(), 1000,
                                              1000));
    }
    step();
  }
  // The last slice makes the remaining memberships and answers.
  ASSERT_TRUE(waitUntil(answered));
  EXPECT_EQ(importedAndMembers(), (std::pair<qsizetype, qsizetype>(33, 33)));
  EXPECT_EQ(log.texts(QtCriticalMsg).filter(QStringLiteral("already exists")),
            QStringList{QStringLiteral("The user imported20 already exists. Ignored.")});

  QSharedPointer<ImportUsersResponse> response;
  for (const auto &message : admin.receivedMessages()) {
    if (auto typed = message.dynamicCast<ImportUsersResponse>()) {
      response = typed;
    }
  }
  ASSERT_NE(response, nullptr);
  EXPECT_EQ(response->requestId(), 10);
  EXPECT_EQ(response->error().errorText(), "2 of 35 users were not imported; see the server log");
  UserEngine *users = engine()->userEngine();
  qint64 previousId = m_adminId;
  for (int i = 0; i < kSlicedEntryCount; ++i) {
    const User user = users->userByUserName(QStringLiteral("imported%1").arg(i));
    if (i == 12 || i == 20) {
      EXPECT_TRUE(user.isNull());
      continue;
    }
    ASSERT_FALSE(user.isNull()) << i;
    // Ids in the order of the entries.
    EXPECT_GT(user.userId(), previousId) << i;
    previousId = user.userId();
    EXPECT_EQ(user.isAdmin(), i == 3) << i;
    EXPECT_FALSE(engine()->userToRoomRelationEngine()
                     ->userToRoomRelationByUserIdAndRoomId(user.userId(), m_everybodyId)
                     .isNull())
        << i;
  }
}

}  // namespace
