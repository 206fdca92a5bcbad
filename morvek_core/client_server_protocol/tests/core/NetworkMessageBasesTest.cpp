/*
 * Checks what the Request and Response bases add to a message: the null state, the base texts, the
 * kind flags and the counter that hands out request ids. The counter is shared by the whole
 * process, so its tests either start a fresh process or set the next id first. The last test draws
 * ids from several threads at once.
 */
#include <gmock/gmock.h>

#include <QSet>
#include <latch>
#include <thread>
#include <vector>

#include "FreshProcess.h"
#include "SampleMessages.h"
#include "core/Request.h"

namespace {

using client_server_protocol::Request;
using client_server_protocol::ResponseError;
using sample_messages::FooEvent;
using sample_messages::FooRequest;
using sample_messages::FooResponse;

TEST(NetworkMessageBasesTest, NullAndValueStatesAndTheBaseTexts) {
  const FooRequest nullRequest;
  EXPECT_TRUE(nullRequest.isNull());
  EXPECT_EQ(nullRequest.requestId(), 0);
  // The qualified call skips virtual dispatch and so reaches the base's text, not FooRequest's.
  EXPECT_EQ(nullRequest.Request::toString(), QStringLiteral("Request[Null]"));
  // Zero in both fields still makes a value, unlike the default constructor, which gives the same
  // id but a null message.
  const FooRequest zero(0, 0);
  EXPECT_FALSE(zero.isNull());
  EXPECT_EQ(zero.Request::toString(), QStringLiteral("Request[m_requestId=0]"));

  const FooResponse nullResponse;
  EXPECT_TRUE(nullResponse.isNull());
  EXPECT_EQ(nullResponse.requestId(), 0);
  EXPECT_FALSE(nullResponse.error().isError());
  EXPECT_EQ(nullResponse.Response::toString(), QStringLiteral("Response[Null]"));
  const FooResponse refused(7, ResponseError(QStringLiteral("boom")), 3);
  EXPECT_EQ(refused.error(), ResponseError(QStringLiteral("boom")));
  EXPECT_EQ(refused.Response::toString(),
            QStringLiteral("Response[m_requestId=7, m_error=ResponseError[m_errorCode=1, "
                           "m_errorText=boom]]"));

  const FooEvent event(3);
  const struct {
    const client_server_protocol::NetworkMessage &message;
    bool isRequest;
    bool isResponse;
  } kinds[] = {{nullRequest, true, false}, {refused, false, true}, {event, false, false}};
  for (const auto &kind : kinds) {
    EXPECT_EQ(kind.message.isRequest(), kind.isRequest);
    EXPECT_EQ(kind.message.isResponse(), kind.isResponse);
  }
}

TEST(RequestIdCounterTest, StartsAtOne) {
  expectInFreshProcess(
      [] { return Request::generateRequestId() == 1 && Request::generateRequestId() == 2; });
}

TEST(RequestIdCounterTest, WrapsPastTheLargestId) {
  Request::setNextRequestIdForTesting(2147483646);
  EXPECT_EQ(Request::generateRequestId(), 2147483646);
  EXPECT_EQ(Request::generateRequestId(), 2147483647);
  // The id after the largest qint32 is the smallest, -2147483648. It is written as a subtraction
  // because 2147483648 does not fit an int.
  EXPECT_EQ(Request::generateRequestId(), -2147483647 - 1);
  EXPECT_EQ(Request::generateRequestId(), -2147483647);
}

TEST(RequestIdCounterTest, EightThreadsDrawNoIdTwice) {
  constexpr int kThreads = 8;
  constexpr int kIdsPerThread = 20000;
  // Across the wrap, too.
  Request::setNextRequestIdForTesting(2147483647 - kThreads * kIdsPerThread / 2);
  // Each thread writes to its own vector alone, which needs no lock; they are read only after the
  // joins.
  std::vector<std::vector<qint32>> drawn(kThreads);
  std::latch start(kThreads);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&, i] {
      drawn[i].reserve(kIdsPerThread);
      start.arrive_and_wait();
      for (int n = 0; n < kIdsPerThread; ++n) {
        drawn[i].push_back(Request::generateRequestId());
      }
    });
  }
  for (std::thread &thread : threads) {
    thread.join();
  }
  QSet<qint32> all;
  for (const std::vector<qint32> &ids : drawn) {
    for (const qint32 id : ids) {
      all.insert(id);
    }
  }
  // A repeated id would collapse in the set and leave fewer than 160000. The start is 2147403647,
  // so 80001 ids reach up to the largest and 79999 follow from the smallest.
  EXPECT_EQ(all.size(), kThreads * kIdsPerThread);
  EXPECT_TRUE(all.contains(2147483647));
  EXPECT_TRUE(all.contains(-2147483647 - 1));
}

}  // namespace
