#include <gtest/gtest.h>

#include <QPointer>

#include "HttpSession.h"
#include "MonotonicClock.h"
#include "UtcClock.h"
#include "impl/HttpCoreClock.h"
#include "impl/HttpSessionPool.h"

namespace {

using http_server_core_impl::HttpSessionPool;

constexpr qint64 kMinute = 60000;

struct ClockFixture {
  qint64 now = 1700000000000;
  ClockFixture() {
    http_server_core_impl::setHttpCoreClock([this] { return now; });
  }
  ~ClockFixture() { http_server_core_impl::setHttpCoreClock({}); }
};

TEST(HttpSessionPoolTest, LookupsKeepSessionsAliveForThirtyMinutes) {
  ClockFixture clock;
  QObject server;
  auto *pool = new HttpSessionPool(&server);
  auto *kept = new HttpSession;
  auto *idle = new HttpSession;
  pool->add(kept);
  pool->add(idle);
  EXPECT_EQ(kept->parent(), pool);
  EXPECT_EQ(kept->id().size(), 40);
  EXPECT_TRUE(QByteArray::fromHex(kept->id()).toHex() == kept->id());
  EXPECT_NE(kept->id(), idle->id());
  const QByteArray idleId = idle->id();
  QPointer<HttpSession> idleGuard(idle);

  clock.now += 29 * kMinute;
  EXPECT_EQ(pool->find(kept->id()), kept);
  EXPECT_EQ(kept->lastTouchTime(), clock.now);
  pool->service();
  EXPECT_EQ(pool->count(), 2);

  clock.now += 2 * kMinute;  // idle: 31 minutes, kept: 2
  pool->service();
  EXPECT_TRUE(idleGuard.isNull());
  EXPECT_EQ(pool->find(idleId), nullptr);
  EXPECT_EQ(pool->count(), 1);

  EXPECT_EQ(pool->find(kept->id()), kept);
  const QByteArray keptId = kept->id();
  QPointer<HttpSession> keptGuard(kept);
  clock.now += 30 * kMinute;  // exactly the limit is not beyond it
  pool->service();
  EXPECT_FALSE(keptGuard.isNull());
  clock.now += 1;
  pool->service();
  EXPECT_TRUE(keptGuard.isNull());
  EXPECT_EQ(pool->find(keptId), nullptr);
}

TEST(HttpSessionPoolTest, AWallClockStepExpiresNoSession) {
  FixedMonotonicClock clock(1000000);
  FixedUtcClock wall(1700000000000);
  QObject server;
  auto *pool = new HttpSessionPool(&server);
  QPointer<HttpSession> session(new HttpSession);
  pool->add(session);
  wall.set(1700000000000 + 120 * kMinute);
  pool->service();
  EXPECT_FALSE(session.isNull());
  clock.set(1000000 + 30 * kMinute + 1);
  pool->service();
  EXPECT_TRUE(session.isNull());
}

TEST(HttpSessionPoolTest, ASessionDeletedElsewhereLeavesThePool) {
  QObject server;
  auto *pool = new HttpSessionPool(&server);
  auto *session = new HttpSession;
  const QByteArray id = session->id();
  pool->add(session);
  delete session;
  EXPECT_EQ(pool->count(), 0);
  EXPECT_EQ(pool->find(id), nullptr);
}

}  // namespace
