/*
 * Checks how a TcpConnectionPool finds connections by id and by session, what it signals as they
 * are bound and deleted, and how a TcpConnectionList filters its entries. The fixture hands the
 * server end of a socket pair straight to the pool's slot, so no listener takes part. The tests
 * then drive the returned connections directly and record signals in local variables, which works
 * because the signals arrive before the triggering call returns.
 */
#include <gmock/gmock.h>

#include "LogCapture.h"
#include "SocketPair.h"
#include "TcpConnectionList.h"
#include "TcpConnectionPool.h"

using test_support::SocketPair;

namespace {

class TcpConnectionPoolTest : public testing::Test {
 protected:
  TcpConnection *addConnection() {
    SocketPair pair = SocketPair::open();
    // The client end has to stay open for the whole test: destroying it would close the socket,
    // and the connection would see its peer go.
    m_clients.push_back(std::move(pair.client));
    TcpConnection *created = nullptr;
    auto connection = QObject::connect(&m_pool, &TcpConnectionPool::connectionCreated,
                                       [&](TcpConnection *c) { created = c; });
    m_pool.onNewDataFrameConnection(pair.server);
    // The lambda writes to a local of this call, so it must be gone before the next connection is
    // created.
    QObject::disconnect(connection);
    return created;
  }

  TcpConnectionPool m_pool{nullptr};
  std::vector<std::unique_ptr<QTcpSocket>> m_clients;
};

TEST_F(TcpConnectionPoolTest, IndexesConnectionsBySessionMostRecentlyBoundFirst) {
  TcpConnection *first = addConnection();
  TcpConnection *second = addConnection();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->id().size(), 16);
  EXPECT_NE(first->id(), second->id());
  EXPECT_EQ(first->clientProtocolVersion(), -1);
  EXPECT_EQ(m_pool.connectionById(second->id()), second);
  EXPECT_EQ(m_pool.connectionCount(), 2);

  int boundSignals = 0;
  QObject::connect(&m_pool, &TcpConnectionPool::userSessionIdSet, [&] { ++boundSignals; });
  first->setUserSessionId("session");
  second->setUserSessionId("session");
  EXPECT_EQ(boundSignals, 2);
  // The order counts in this comparison: second was bound last, so it comes first.
  EXPECT_EQ(m_pool.connectionsByUserSessionId("session"), (TcpConnectionList{second, first}));

  // The dying connection is still found while its end is announced, and gone afterwards.
  TcpConnectionList seenWhileDying;
  TcpConnection *foundWhileDying = nullptr;
  // These start values are ones the final checks reject, so a connectionDestroyed that is never
  // emitted fails the test.
  qsizetype countAfterDestroyed = -1;
  bool foundAfterDestroyed = true;
  QObject::connect(&m_pool, &TcpConnectionPool::connectionIsAboutToBeDestroyed,
                   [&](TcpConnection *c) {
                     foundWhileDying = m_pool.connectionById(c->id());
                     seenWhileDying = m_pool.connectionsByUserSessionId("session");
                   });
  // Copied now, because the handler below runs when second can no longer be asked for its id.
  const QByteArray secondId = second->id();
  QObject::connect(&m_pool, &TcpConnectionPool::connectionDestroyed, [&] {
    countAfterDestroyed = m_pool.connectionCount();
    foundAfterDestroyed = m_pool.connectionById(secondId) != nullptr;
  });
  delete second;
  EXPECT_EQ(foundWhileDying, second);
  EXPECT_EQ(seenWhileDying.size(), 2);
  EXPECT_EQ(countAfterDestroyed, 1);
  EXPECT_FALSE(foundAfterDestroyed);
  EXPECT_EQ(m_pool.connectionsByUserSessionId("session"), (TcpConnectionList{first}));
}

TEST_F(TcpConnectionPoolTest, RefusesEmptyRepeatedAndChangedSessionIds) {
  TcpConnection *connection = addConnection();
  connection->setUserSessionId("session");
  struct Case {
    QByteArray id;
    QString text;
  };
  const Case cases[] = {
      {"", "The userSessionId is empty."},
      {"session", "The userSessionId is already set to this value."},
      {"other", "Attempt to change an already set m_userSessionId."},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    test_support::LogCapture log;
    int emitted = 0;
    auto link = QObject::connect(&m_pool, &TcpConnectionPool::userSessionIdSet,
                                 [&] { ++emitted; });
    connection->setUserSessionId(c.id);
    QObject::disconnect(link);
    // Comparing the whole list also demands that each refusal logs exactly one critical message.
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{c.text});
    EXPECT_EQ(emitted, 0);
    EXPECT_EQ(connection->userSessionId(), "session");
    EXPECT_EQ(m_pool.connectionsByUserSessionId("session").size(), 1);
    EXPECT_TRUE(m_pool.connectionsByUserSessionId("other").isEmpty());
  }
}

TEST_F(TcpConnectionPoolTest, ListSkipsNullsDuplicatesAndVersionsOutOfRange) {
  TcpConnection *noHandshake = addConnection();
  TcpConnection *negative = addConnection();
  TcpConnection *inRange = addConnection();
  TcpConnection *tooHigh = addConnection();
  negative->setClientProtocolVersion(-5);
  inRange->setClientProtocolVersion(21);
  tooHigh->setClientProtocolVersion(0x8000);
  inRange->setUserSessionId("session");

  const TcpConnectionList list{noHandshake, nullptr, negative, inRange, tooHigh, inRange};
  test_support::LogCapture log;
  // The versions are -1, -5, 21, 0x8000 and 21 again: two lie below 0, 0x8000 is one above the
  // upper bound, and the repeated inRange is kept once.
  EXPECT_EQ(list.allByClientProtocolVersionRange(0, 0x7FFF), (TcpConnectionList{inRange}));
  EXPECT_EQ(log.texts(QtCriticalMsg),
            (QStringList{"The nullptr encountered while a Connection* expected.",
                         "Duplicate connection encountered. Ignored."}));
  // Both bounds are inclusive, since -5 and 21 themselves pass; the -1 of a connection without a
  // handshake lies between them.
  EXPECT_EQ(list.allByClientProtocolVersionRange(-5, 21),
            (TcpConnectionList{noHandshake, negative, inRange}));

  TcpConnectionList withoutSessionless = list;
  withoutSessionless.removeAllByUserSessionId("");
  // Removal drops the null entry too but, unlike the range filter, leaves both entries of inRange.
  EXPECT_EQ(withoutSessionless, (TcpConnectionList{inRange, inRange}));
  TcpConnectionList withoutSession = list;
  withoutSession.removeAllByUserSessionId("session");
  // Both entries of inRange go, and the others keep their order.
  EXPECT_EQ(withoutSession, (TcpConnectionList{noHandshake, negative, tooHigh}));
}

}  // namespace
