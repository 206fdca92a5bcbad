#include <gtest/gtest.h>

#include <QDebug>
#include <QThread>
#include <vector>

#include "LogCapture.h"
#include "LogFloodLimit.h"
#include "MonotonicClock.h"

namespace {

void logPeer(LogFloodLimit &limit, int peer) {
  if (const LogFloodLimit::Admission admission = limit.admit()) {
    qCritical() << "Unknown protocol on " << peer << admission;
  }
}

// Steps of the clock with one line each: what each logs, or nothing when it is left out.
TEST(LogFloodLimitTest, OneLinePerSpellAndTheNextCountsTheOnesLeftOut) {
  const struct {
    qint64 at;
    const char *logged;
  } steps[] = {
      {1000, "Unknown protocol on  0"},
      {1001, nullptr},
      {1001, nullptr},
      {10999, nullptr},
      {11000, "Unknown protocol on  4 (3 more in the last 10 s not logged)"},
      {21000, "Unknown protocol on  5"},
      {21500, nullptr},
      {90000, "Unknown protocol on  7 (1 more in the last 10 s not logged)"},
  };
  FixedMonotonicClock clock(0);
  test_support::LogCapture capture;
  LogFloodLimit limit;
  QStringList expected;
  int peer = 0;
  for (const auto &step : steps) {
    SCOPED_TRACE(step.at);
    clock.set(step.at);
    logPeer(limit, peer++);
    if (step.logged != nullptr) {
      expected.append(QString::fromLatin1(step.logged));
    }
    EXPECT_EQ(capture.texts(QtCriticalMsg), expected);
  }
  // Each limit counts its own kind.
  LogFloodLimit other;
  logPeer(other, 8);
  EXPECT_EQ(capture.texts(QtCriticalMsg).last(), "Unknown protocol on  8");
}

TEST(LogFloodLimitTest, ANewCaptureSeesTheFirstLineAgain) {
  FixedMonotonicClock clock(5000);
  LogFloodLimit limit;
  for (int round = 0; round < 2; ++round) {
    test_support::LogCapture capture;
    logPeer(limit, 1);
    logPeer(limit, 2);
    EXPECT_EQ(capture.texts(QtCriticalMsg), QStringList{"Unknown protocol on  1"});
  }
}

// Socket threads share one limit: of a burst from many threads one line is logged, and the one
// after the spell counts all the others.
TEST(LogFloodLimitTest, ThreadsShareOneCount) {
  FixedMonotonicClock clock(0);
  test_support::LogCapture capture;
  LogFloodLimit limit;
  std::vector<QThread *> threads;
  for (int t = 0; t < 8; ++t) {
    threads.push_back(QThread::create([&limit] {
      for (int i = 0; i < 1000; ++i) {
        logPeer(limit, 1);
      }
    }));
    threads.back()->start();
  }
  for (QThread *thread : threads) {
    thread->wait();
    delete thread;
  }
  clock.set(LogFloodLimit::kQuietMillis);
  logPeer(limit, 2);
  EXPECT_EQ(capture.texts(QtCriticalMsg),
            (QStringList{"Unknown protocol on  1",
                         "Unknown protocol on  2 (7999 more in the last 10 s not logged)"}));
}

}  // namespace
