#include <gtest/gtest.h>

#include <QPointer>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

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
  // Both cookies came back once, so both are kept for the full idle limit.
  ASSERT_EQ(pool->find(idleId), idle);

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
  ASSERT_EQ(pool->find(session->id()), session);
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

// One step of a pool with room for three sessions: a new session ("+name"), a lookup of its
// cookie ("?name"), or a service run after `minutes` ("~minutes"), then the sessions expected
// alive, in any order.
struct PoolStep {
  const char *action;
  std::vector<const char *> alive;
};

struct PoolCase {
  const char *name;
  std::vector<PoolStep> steps;
};

class HttpSessionPoolCaseTest : public testing::TestWithParam<PoolCase> {};

TEST_P(HttpSessionPoolCaseTest, KeepsWhatIsUsedAndDropsTheRest) {
  ClockFixture clock;
  QObject server;
  auto *pool = new HttpSessionPool(&server);
  pool->setMaxCount(3);
  std::map<std::string, QPointer<HttpSession>> sessions;
  std::map<std::string, QByteArray> ids;
  for (const PoolStep &step : GetParam().steps) {
    const std::string action = step.action;
    const std::string name = action.substr(1);
    if (action[0] == '+') {
      auto *session = new HttpSession;
      ids[name] = session->id();
      sessions[name] = session;
      pool->add(session);
    } else if (action[0] == '?') {
      HttpSession *found = pool->find(ids.at(name));
      EXPECT_EQ(found, sessions[name].data()) << action;
    } else {
      clock.now += std::stoll(name) * kMinute;
      pool->service();
    }
    std::vector<std::string> alive;
    for (const auto &[sessionName, session] : sessions) {
      if (!session.isNull()) {
        alive.push_back(sessionName);
      }
    }
    std::vector<std::string> expected(step.alive.begin(), step.alive.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(alive, expected) << "after " << action;
    EXPECT_EQ(pool->count(), qsizetype(alive.size())) << "after " << action;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, HttpSessionPoolCaseTest,
    testing::Values(
        PoolCase{"FullPoolDropsTheLeastRecentlyUsed",
                 {{"+a", {"a"}},
                  {"?a", {"a"}},
                  {"+b", {"a", "b"}},
                  {"?b", {"a", "b"}},
                  {"+c", {"a", "b", "c"}},
                  {"?c", {"a", "b", "c"}},
                  {"?a", {"a", "b", "c"}},
                  {"+d", {"a", "c", "d"}},
                  {"?d", {"a", "c", "d"}},
                  {"+e", {"a", "d", "e"}}}},
        PoolCase{"SessionsWhoseCookieNeverCameBackGoFirst",
                 {{"+kept", {"kept"}},
                  {"?kept", {"kept"}},
                  {"+x", {"kept", "x"}},
                  {"+y", {"kept", "x", "y"}},
                  {"+z", {"kept", "y", "z"}},
                  {"?y", {"kept", "y", "z"}},
                  {"+w", {"kept", "y", "w"}},
                  {"+v", {"kept", "y", "v"}}}},
        PoolCase{"AnUnreturnedSessionLastsAMinuteAReturnedOneThirty",
                 {{"+kept", {"kept"}},
                  {"?kept", {"kept"}},
                  {"+once", {"kept", "once"}},
                  {"~1", {"kept", "once"}},
                  {"+late", {"kept", "once", "late"}},
                  {"~1", {"kept", "late"}},
                  {"?late", {"kept", "late"}},
                  {"~28", {"kept", "late"}},
                  {"?late", {"kept", "late"}},
                  {"~3", {"late"}}}}),
    [](const testing::TestParamInfo<PoolCase> &info) { return std::string(info.param.name); });

// The pool owns its sessions: a server that stops with many of them releases them all.
TEST(HttpSessionPoolTest, DestroyingThePoolDeletesEverySession) {
  std::vector<QPointer<HttpSession>> sessions;
  {
    QObject server;
    auto *pool = new HttpSessionPool(&server);
    for (int i = 0; i < 1000; ++i) {
      sessions.emplace_back(new HttpSession);
      pool->add(sessions.back());
      if (i % 3 == 0) {
        pool->find(sessions.back()->id());
      }
    }
    EXPECT_EQ(pool->count(), 1000);
  }
  EXPECT_TRUE(std::all_of(sessions.begin(), sessions.end(),
                          [](const QPointer<HttpSession> &session) { return session.isNull(); }));
}

}  // namespace
