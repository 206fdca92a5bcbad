/*
 * Exercises the handlers that read and write the basic permissions, and those that list and choose
 * presence statuses, on a server without network clients. Tests pass a request and a user id to
 * run, which creates the handler and keeps its result until the test ends. Presence answers are
 * compared with what the server's PresenceStatusManager reports for the expected users, so the
 * tests fix who is visible and not a particular status. The tests that need a session or user
 * record create it first, and others leave it out on purpose to check the fallback answer.
 */
#include <gmock/gmock.h>

#include <QCoreApplication>
#include <QMap>
#include <memory>
#include <vector>

#include "LogCapture.h"
#include "PermissionState.h"
#include "PresenceStatusManager.h"
#include "RequestHandlerTestSupport.h"
#include "ServerPropertyEngine.h"
#include "impl/BasicGlobalPermissionsRequestHandler.h"
#include "impl/BasicPrivateRoomPermissionsRequestHandler.h"
#include "impl/BasicPublicRoomPermissionsRequestHandler.h"
#include "impl/PresenceStatusesRequestHandler.h"
#include "impl/SetBasicGlobalPermissionsRequestHandler.h"
#include "impl/SetBasicPrivateRoomPermissionsRequestHandler.h"
#include "impl/SetBasicPublicRoomPermissionsRequestHandler.h"
#include "impl/SetPresenceStatusRequestHandler.h"
#include "permissions/basic_global/BasicGlobalPermissionsResponse.h"
#include "permissions/private_room/BasicPrivateRoomPermissionsResponse.h"
#include "permissions/public_room/BasicPublicRoomPermissionsResponse.h"
#include "presence_status/PresenceStatusesResponse.h"
#include "presence_status/SetPresenceStatusResponse.h"

using namespace client_server_protocol;
using namespace network_message_processor_impl;
using network_message_processor_test::createHandler;
using network_message_processor_test::HandlerRun;
using network_message_processor_test::ServerTestFixture;
using test_support::LogCapture;

namespace {

constexpr qint64 kPresenceAdmin = 1;
constexpr qint64 kPresenceUser = 2;

class PermissionAndPresenceRequestHandlersTest : public ServerTestFixture {
 protected:
  // Each handler runs as the given user; the answer is collected here.
  template <typename Handler, typename Request>
  HandlerRun *run(const Request &request, qint64 userId = kPresenceUser) {
    // Each run sits on the heap behind a unique_ptr, so growth of the vector moves only the
    // pointers. The returned HandlerRun, and a response read from it, therefore stay valid while
    // later requests run.
    m_runs.emplace_back(std::make_unique<HandlerRun>(
        createHandler<Handler>(request, server(), userId)));
    return m_runs.back().get();
  }

  // An empty userIds asks for everyone the requester can see. EXPECT_NE only records a failure and
  // goes on, and the ASSERT macros cannot be used in a function that returns a value, so the null
  // case needs its own return.
  QMap<qint64, PresenceStatus> presenceFor(qint64 requester, const QList<qint64> &userIds) {
    const auto *response = run<PresenceStatusesRequestHandler>(
                               PresenceStatusesRequest(8, userIds), requester)
                               ->response<PresenceStatusesResponse>();
    EXPECT_NE(response, nullptr);
    return response != nullptr ? response->presenceStatuses() : QMap<qint64, PresenceStatus>();
  }

  // The manager's view of each user.
  QMap<qint64, PresenceStatus> presenceOf(const QList<qint64> &userIds) const {
    QMap<qint64, PresenceStatus> statuses;
    for (qint64 userId : userIds) {
      // QMap orders by key, so the order of userIds has no effect on a comparison with a handler's
      // answer.
      statuses.insert(userId, server()->presenceStatusManager()->presenceStatus(userId));
    }
    return statuses;
  }

  // Owns every run made through run; clearing it during a test would leave the response pointers
  // dangling.
  std::vector<std::unique_ptr<HandlerRun>> m_runs;
};

// Writes the three sets through their setters, then reads them back twice: directly from the
// property engine and through the getters. A failure thus shows whether storing or answering went
// wrong.
TEST_F(PermissionAndPresenceRequestHandlersTest, BasicPermissionsAreReadAndWrittenAsStored) {
  int engineEvents = 0;
  QObject::connect(engine(), &Engine::engineEvent, [&] { ++engineEvents; });
  // The basic permissions hold no Inherited flag.
  GlobalPermissions global = GlobalPermissions::allGranted();
  global.m_canCreatePublicRoom = PermissionState::Denied;
  RoomPermissions publicRoom = RoomPermissions::allGranted();
  publicRoom.m_canRecordMeetings = PermissionState::Denied;
  // The public set is all granted but one flag and the private set all denied but one. Both have
  // the same type, so opposite contents are what reveals a handler that uses the wrong one.
  RoomPermissions privateRoom = RoomPermissions::allDenied();
  privateRoom.m_canUseIntercom = PermissionState::Granted;

  // Written twice: the second write of the same value is answered alike but raises nothing.
  for (int write = 0; write < 2; ++write) {
    SCOPED_TRACE(write);
    const auto *setGlobal =
        run<SetBasicGlobalPermissionsRequestHandler>(SetBasicGlobalPermissionsRequest(1, global))
            ->response<SetBasicGlobalPermissionsResponse>();
    ASSERT_NE(setGlobal, nullptr);
    EXPECT_EQ(*setGlobal, SetBasicGlobalPermissionsResponse(1, ResponseError()));
    const auto *setPublic = run<SetBasicPublicRoomPermissionsRequestHandler>(
                                SetBasicPublicRoomPermissionsRequest(2, publicRoom))
                                ->response<SetBasicPublicRoomPermissionsResponse>();
    ASSERT_NE(setPublic, nullptr);
    EXPECT_EQ(*setPublic, SetBasicPublicRoomPermissionsResponse(2, ResponseError()));
    const auto *setPrivate = run<SetBasicPrivateRoomPermissionsRequestHandler>(
                                 SetBasicPrivateRoomPermissionsRequest(3, privateRoom))
                                 ->response<SetBasicPrivateRoomPermissionsResponse>();
    ASSERT_NE(setPrivate, nullptr);
    EXPECT_EQ(*setPrivate, SetBasicPrivateRoomPermissionsResponse(3, ResponseError()));
    // The first pass raises one event per setter, 3 in all. The second pass writes equal values
    // and has to leave the count at 3, so the same check serves both passes.
    EXPECT_EQ(engineEvents, 3);
  }

  ServerPropertyEngine *properties = engine()->serverPropertyEngine();
  EXPECT_EQ(properties->basicGlobalPermissions(), global);
  EXPECT_EQ(properties->basicPublicRoomPermissions(), publicRoom);
  EXPECT_EQ(properties->basicPrivateRoomPermissions(), privateRoom);
  const auto *getGlobal = run<BasicGlobalPermissionsRequestHandler>(BasicGlobalPermissionsRequest(4))
                              ->response<BasicGlobalPermissionsResponse>();
  ASSERT_NE(getGlobal, nullptr);
  EXPECT_EQ(*getGlobal, BasicGlobalPermissionsResponse(4, global));
  const auto *getPublic =
      run<BasicPublicRoomPermissionsRequestHandler>(BasicPublicRoomPermissionsRequest(5))
          ->response<BasicPublicRoomPermissionsResponse>();
  ASSERT_NE(getPublic, nullptr);
  EXPECT_EQ(*getPublic, BasicPublicRoomPermissionsResponse(5, publicRoom));
  const auto *getPrivate =
      run<BasicPrivateRoomPermissionsRequestHandler>(BasicPrivateRoomPermissionsRequest(6))
          ->response<BasicPrivateRoomPermissionsResponse>();
  ASSERT_NE(getPrivate, nullptr);
  EXPECT_EQ(*getPrivate, BasicPrivateRoomPermissionsResponse(6, privateRoom));
}

// Users 2 and 3 share room 10, users 4 and 5 share room 11, and the administrator is in neither.
// That separates visibility by shared room from visibility by admin role.
TEST_F(PermissionAndPresenceRequestHandlersTest, PresenceCoversTheUsersTheRequesterCanSee) {
  addUser(kPresenceAdmin, true);
  // The casts give the braced list a single element type, which the range-based loop needs to
  // deduce it.
  for (qint64 userId : {kPresenceUser, qint64(3), qint64(4), qint64(5)}) {
    addUser(userId);
  }
  addRoom(10);
  addMember(kPresenceUser, 10);
  addMember(3, 10);
  addRoom(11);
  addMember(4, 11);
  addMember(5, 11);
  // Some are online, so that the statuses differ.
  createUserSession(kPresenceUser);
  // With the session above, one user in each room is online and the other is not.
  createUserSession(4);

  // An empty asked list means everyone visible; otherwise the answer is the asked ids cut down to
  // the visible ones, without an error. User 2 asking for {3, 4, 5} gets {3}, since 4 and 5 are
  // only in room 11. The administrator asking for {5, 2, 99} gets {2, 5}, because 99 has no user
  // record.
  const struct {
    const char *name;
    qint64 requester;
    QList<qint64> asked;
    QList<qint64> expectedUserIds;
  } cases[] = {
      {"administrator, everyone", kPresenceAdmin, {}, {1, 2, 3, 4, 5}},
      {"administrator, some", kPresenceAdmin, {5, 2, 99}, {2, 5}},
      {"member, everyone he can see", kPresenceUser, {}, {2, 3}},
      {"member, himself", kPresenceUser, {kPresenceUser}, {2}},
      {"member, someone without a shared room", kPresenceUser, {4}, {}},
      {"member, a mix", kPresenceUser, {3, 4, 5}, {3}},
      {"member of another room, everyone", 5, {}, {4, 5}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(presenceFor(c.requester, c.asked), presenceOf(c.expectedUserIds));
  }
  // presenceOf supplied the expected values above, so it is checked here itself: both keys are
  // present, user 2 is not offline and user 3 is. Without that difference, a handler answering one
  // status for everybody would pass.
  EXPECT_EQ(presenceOf({2, 3}).keys(), (QList<qint64>{2, 3}));
  EXPECT_NE(presenceOf({2}).value(2, PresenceStatus::Undefined), PresenceStatus::Offline);
  EXPECT_EQ(presenceOf({3}).value(3, PresenceStatus::Undefined), PresenceStatus::Offline);
}

// Asking for {4, 2, 4, 3, 2, 77} has to equal asking for {2, 3, 4}: repeats collapse into one key
// and the unknown 77 is dropped. User 3 alone has a session, so a status attached to the wrong id
// would show.
TEST_F(PermissionAndPresenceRequestHandlersTest, AnUnsortedListWithRepeatsGivesTheSameMap) {
  addUser(kPresenceAdmin, true);
  for (qint64 userId : {kPresenceUser, qint64(3), qint64(4)}) {
    addUser(userId);
  }
  createUserSession(3);
  const QMap<qint64, PresenceStatus> sorted = presenceFor(kPresenceAdmin, {2, 3, 4});
  EXPECT_EQ(sorted.keys(), (QList<qint64>{2, 3, 4}));
  EXPECT_EQ(presenceFor(kPresenceAdmin, {4, 2, 4, 3, 2, 77}), sorted);
}

TEST_F(PermissionAndPresenceRequestHandlersTest, ARequesterWithoutRecordGetsAnEmptyMap) {
  LogCapture log;
  // User 77 was never added. The handler still responds, which presenceFor checks, and the failed
  // lookup appears as exactly one critical log entry.
  EXPECT_TRUE(presenceFor(77, {}).isEmpty());
  EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{"User not found by userId=77."});
}

// The user has a live session throughout, but the first handler is given another session id. The
// choice must not slip through to the user by way of the session that does exist.
TEST_F(PermissionAndPresenceRequestHandlersTest, TheChosenStatusGoesToTheManagerForASession) {
  addUser(kPresenceUser);
  UserSession *session = createUserSession(kPresenceUser);
  PresenceStatusManager *manager = server()->presenceStatusManager();

  // Without a session (it has ended) the answer is the same and nothing is chosen.
  HandlerRun ended(createHandler<SetPresenceStatusRequestHandler>(
      SetPresenceStatusRequest(9, PresenceStatus::Sleeping), server(), kPresenceUser, QByteArray(),
      "ended session"));
  ASSERT_NE(ended.response<SetPresenceStatusResponse>(), nullptr);
  EXPECT_EQ(*ended.response<SetPresenceStatusResponse>(),
            SetPresenceStatusResponse(9, ResponseError()));
  // A choice takes effect only after a later refresh, so pending events are processed before the
  // negative check; checked at once, it could pass merely by being too early.
  QCoreApplication::processEvents();
  EXPECT_NE(manager->presenceStatus(kPresenceUser), PresenceStatus::Sleeping);

  // This handler gets the real session id. The connection id stays empty in both runs, so the
  // session id is the difference that decides.
  HandlerRun chosen(createHandler<SetPresenceStatusRequestHandler>(
      SetPresenceStatusRequest(10, PresenceStatus::BusyWorking), server(), kPresenceUser,
      QByteArray(), session->userSessionId()));
  ASSERT_NE(chosen.response<SetPresenceStatusResponse>(), nullptr);
  EXPECT_EQ(*chosen.response<SetPresenceStatusResponse>(),
            SetPresenceStatusResponse(10, ResponseError()));
  // The manager takes the choice on at its next refresh.
  EXPECT_TRUE(test_support::waitUntil(
      [&] { return manager->presenceStatus(kPresenceUser) == PresenceStatus::BusyWorking; }));
}

}  // namespace
