/*
 * Checks how the session pool and the free connection look-ups get from ids, users, rooms and
 * client types to sessions and TCP connections, and when the pool announces a session's start and
 * end. Each test starts from four sessions, three of them with a live client connection. A result
 * compared as a plain list has a fixed order that callers may rely on; UnorderedElementsAre marks
 * the look-ups whose order is left open. The last two tests destroy sessions or the whole server,
 * after which the fixture's pointers to them dangle.
 */
#include <gmock/gmock.h>

#include <QCoreApplication>
#include <QHostAddress>
#include <QSet>

#include "MorvekServerFixture.h"
#include "TcpConnectionLookUps.h"

using morvek_server_core_test::MorvekServerFixture;
using test_support::NativeTestClient;
using test_support::waitUntil;
using testing::UnorderedElementsAre;

namespace {

// Users 1 and 2 share room 10, users 2 and 3 room 11; user 3 is the only administrator and
// user 4 is in no room. User 1 has a Windows session with a connection and an Android session
// without one, users 2 (Web) and 3 (Windows) a session with a connection each.
class UserSessionPoolTest : public MorvekServerFixture {
 protected:
  void SetUp() override {
    MorvekServerFixture::SetUp();
    for (const qint64 userId : {1, 2, 3, 4}) {
      addUser(userId, userId == 3);
    }
    addRoom(10);
    addRoom(11);
    addMember(1, 10);
    addMember(2, 10);
    addMember(2, 11);
    addMember(3, 11);
    m_s1Windows = logIn(&m_client1, 1, ClientType::Windows, QString(), &m_c1);
    m_s1Android = createUserSession(1, ClientType::Android, QStringLiteral("token"));
    m_s2 = logIn(&m_client2, 2, ClientType::Web, QString(), &m_c2);
    m_s3 = logIn(&m_client3, 3, ClientType::Windows, QString(), &m_c3);
    // A fatal failure in SetUp keeps the test body from running, so no test compares its results
    // with null connections.
    ASSERT_NE(m_c1, nullptr);
    ASSERT_NE(m_c2, nullptr);
    ASSERT_NE(m_c3, nullptr);
  }

  using Sessions = QList<UserSession *>;
  using Connections = QList<TcpConnection *>;

  // Members rather than locals of SetUp, so that the sockets stay open for the whole test.
  NativeTestClient m_client1;
  NativeTestClient m_client2;
  NativeTestClient m_client3;
  TcpConnection *m_c1 = nullptr;
  TcpConnection *m_c2 = nullptr;
  TcpConnection *m_c3 = nullptr;
  // The sessions are not owned here but are children of the pool.
  UserSession *m_s1Windows = nullptr;
  UserSession *m_s1Android = nullptr;
  UserSession *m_s2 = nullptr;
  UserSession *m_s3 = nullptr;
};

TEST_F(UserSessionPoolTest, FindsSessionsByIdHashUserClientTypeAndRoom) {
  UserSessionPool *pool = userSessionPool();
  EXPECT_EQ(pool->userSessionCount(), 4);
  EXPECT_EQ(pool->userSessionByUserSessionId(m_s2->userSessionId()), m_s2);
  EXPECT_EQ(pool->userSessionByUserSessionIdHash(m_s2->userSessionIdHash()), m_s2);
  // Ids and hashes are looked up separately: a hash passed as an id finds nothing, nor does an id
  // passed as a hash.
  EXPECT_EQ(pool->userSessionByUserSessionId(m_s2->userSessionIdHash()), nullptr);
  EXPECT_EQ(pool->userSessionByUserSessionIdHash(m_s2->userSessionId()), nullptr);
  EXPECT_EQ(pool->userSessionByUserSessionId(QByteArray()), nullptr);

  // User 1's Android session was created after the Windows one and comes first.
  EXPECT_EQ(pool->userSessionsByUserId(1), Sessions({m_s1Android, m_s1Windows}));
  EXPECT_EQ(pool->userSessionsByUserId(4), Sessions());
  // Follows the given order and keeps repeats: user 2 gives m_s2, user 1 both sessions, user 4
  // nothing, and the second 2 gives m_s2 again.
  EXPECT_EQ(pool->userSessionsByUserIds({2, 1, 4, 2}),
            Sessions({m_s2, m_s1Android, m_s1Windows, m_s2}));
  // Member 2 of both rooms comes once.
  EXPECT_EQ(pool->userSessionsOfRoomMembers({11, 10}), Sessions({m_s2, m_s3, m_s1Android,
                                                                m_s1Windows}));
  // An unknown room gives an empty list, not an error.
  EXPECT_EQ(pool->userSessionsOfRoomMembers({99}), Sessions());
  EXPECT_THAT(pool->userSessionsByClientType(ClientType::Windows),
              UnorderedElementsAre(m_s1Windows, m_s3));
  EXPECT_EQ(pool->userSessionsByClientType(ClientType::iOS), Sessions());
  EXPECT_THAT(pool->allUserSessions(),
              UnorderedElementsAre(m_s1Windows, m_s1Android, m_s2, m_s3));
}

TEST_F(UserSessionPoolTest, ConnectionLookUpsGiveTheFirstConnectionOfEverySession) {
  MorvekServer *s = server();
  EXPECT_EQ(tcpConnectionByUserSessionId(s, m_s1Windows->userSessionId()), m_c1);
  // The session exists but has no connection, which gives the same null as an unknown session id
  // in the next check.
  EXPECT_EQ(tcpConnectionByUserSessionId(s, m_s1Android->userSessionId()), nullptr);
  EXPECT_EQ(tcpConnectionByUserSessionId(s, "no such session"), nullptr);
  EXPECT_EQ(tcpConnectionsByUserId(s, 1), Connections({m_c1}));
  // Unlike userSessionsByUserIds, this drops repeats: the second 2 adds nothing, and m_c2 keeps
  // the place of the first.
  EXPECT_EQ(tcpConnectionsByUserIds(s, {2, 1, 2, 4}), Connections({m_c2, m_c1}));
  EXPECT_EQ(tcpConnectionsOfRoomMembers(s, 11), Connections({m_c2, m_c3}));
  // The user counts as sharing a room with himself, so m_c1 is included. User 3 is only in room 11
  // and stays out.
  EXPECT_EQ(tcpConnectionsOfUsersSharingRoomsWithUser(s, 1), Connections({m_c1, m_c2}));
  // The administrators always, then everybody sharing a room, in ascending user id order.
  EXPECT_EQ(tcpConnectionsOfUsersToNotifyAboutUser(s, 4), Connections({m_c3}));
  // User 3 shares no room with user 1 and is here only as administrator. The ids are merged before
  // sorting, so he comes last, not first.
  EXPECT_EQ(tcpConnectionsOfUsersToNotifyAboutUser(s, 1), Connections({m_c1, m_c2, m_c3}));
  // User 3 qualifies twice, as administrator and as member of room 11, but is listed once.
  EXPECT_EQ(tcpConnectionsOfUsersToNotifyAboutUser(s, 3), Connections({m_c2, m_c3}));
  EXPECT_THAT(tcpConnectionsOfAllUserSessions(s), UnorderedElementsAre(m_c1, m_c2, m_c3));
  EXPECT_THAT(tcpConnectionsByClientType(s, ClientType::Windows),
              UnorderedElementsAre(m_c1, m_c3));
  EXPECT_EQ(tcpConnectionsByClientType(s, ClientType::Android), Connections());

  // A second connection of a session is bound later, so it is now the session's first.
  NativeTestClient again;
  TcpConnection *c1Again = connectClient(&again);
  ASSERT_NE(c1Again, nullptr);
  bindConnection(c1Again, m_s1Windows);
  EXPECT_EQ(tcpConnectionsByUserId(s, 1), Connections({c1Again}));

  // A connection bound to an id that no session has is found by nobody.
  NativeTestClient stray;
  TcpConnection *strayConnection = connectClient(&stray);
  ASSERT_NE(strayConnection, nullptr);
  strayConnection->setUserSessionId("no such session");
  EXPECT_EQ(tcpConnectionByUserSessionId(s, "no such session"), nullptr);
  // Five connections are open by now, but the stray one has no session and user 1's session counts
  // once, which leaves three.
  EXPECT_EQ(tcpConnectionsOfAllUserSessions(s).size(), 3);
}

TEST_F(UserSessionPoolTest, SessionInfoCarriesTheIpV4AddressOfTheFirstConnection) {
  // The test client connects over loopback. The address is a 32-bit number with the first octet in
  // the highest byte, so 0x7F is 127.
  EXPECT_EQ(userSessionInfo(m_s2),
            UserSessionInfo(m_s2->userSessionIdHash(), m_s2->createdUtcInMillis(), 0x7F000001,
                            ClientType::Web));
  // Without a connection there is no peer to ask, and the address is 0.
  EXPECT_EQ(userSessionInfo(m_s1Android),
            UserSessionInfo(m_s1Android->userSessionIdHash(), m_s1Android->createdUtcInMillis(),
                            0, ClientType::Android));
}

TEST_F(UserSessionPoolTest, AnEndingSessionIsFoundUntilItsEndIsAnnounced) {
  UserSessionPool *pool = userSessionPool();
  // Copied now, because m_s2 can't be read any more once the session is destroyed.
  const QByteArray id = m_s2->userSessionId();
  const QByteArray hash = m_s2->userSessionIdHash();
  int announced = 0;
  // The look-ups run inside the signal, while the session is being destroyed: a listener can still
  // find it by id, hash and user.
  QObject::connect(pool, &UserSessionPool::userSessionIsAboutToBeDestroyed, pool,
                   [&](UserSession *session) {
                     ++announced;
                     EXPECT_EQ(session, m_s2);
                     EXPECT_EQ(pool->userSessionByUserSessionId(id), session);
                     EXPECT_EQ(pool->userSessionByUserSessionIdHash(hash), session);
                     EXPECT_EQ(pool->userSessionsByUserId(2), Sessions({session}));
                   });
  // This only posts the deletion, so the session stays in the pool until the event is handled.
  m_s2->deleteLater();
  EXPECT_EQ(pool->userSessionsByUserId(2), Sessions({m_s2}));
  // No event loop is running here, so the posted deletion has to be run by hand.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // Without this count the test would also pass if the signal never came and the checks in the
  // handler never ran.
  EXPECT_EQ(announced, 1);
  EXPECT_EQ(pool->userSessionByUserSessionId(id), nullptr);
  EXPECT_EQ(pool->userSessionByUserSessionIdHash(hash), nullptr);
  EXPECT_EQ(pool->userSessionsByUserId(2), Sessions());
  EXPECT_EQ(pool->userSessionCount(), 3);
  // Its connection went with it.
  EXPECT_TRUE(m_client2.waitForDisconnected());
}

TEST_F(UserSessionPoolTest, AnnouncesNewSessionsAndKeepsThemWhenTheServerGoes) {
  UserSession *created = nullptr;
  QObject::connect(userSessionPool(), &UserSessionPool::userSessionCreated, userSessionPool(),
                   [&](UserSession *session) {
                     created = session;
                     // Registered before it is announced.
                     EXPECT_EQ(userSessionPool()->userSessionByUserSessionId(
                                   session->userSessionId()),
                               session);
                   });
  UserSession *session = createUserSession(4, ClientType::iOS);
  // The handler has run before createUserSession returns, so a listener knows the session before
  // the caller does.
  EXPECT_EQ(created, session);

  // Listeners of the pool see no session end when the whole server goes.
  int ended = 0;
  // The handler refers to a local variable and has no context object. That works because the
  // server, and the pool with it, is destroyed before the variable goes out of scope.
  QObject::connect(userSessionPool(), &UserSessionPool::userSessionIsAboutToBeDestroyed,
                   [&](UserSession *) { ++ended; });
  QObject::connect(userSessionPool(),
                   &UserSessionPool::lastConnectionForUserSessionIsAboutToBeDestroyed,
                   [&](UserSession *) { ++ended; });
  // Also a session whose end waits for its connection, as after a login that replaced it.
  userSessionPool()->endUserSessionWithConnection(m_s1Windows, m_c1);
  // Destroyed here and not in TearDown, so that the count can be checked afterwards. The fixture's
  // session and connection pointers are invalid from here on.
  m_server.reset();
  EXPECT_EQ(ended, 0);
}

}  // namespace
