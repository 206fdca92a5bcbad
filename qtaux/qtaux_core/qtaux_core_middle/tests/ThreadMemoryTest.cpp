#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QObject>

#include <vector>

#include "MemoryInUse.h"
#include "ThreadMemory.h"

namespace {

// Qt keeps a thread's posted-event list at the most events that ever waited in it at once.
TEST(ThreadMemoryTest, PostedEventListGivesBackTheRoomOfACrowdAndKeepsWhatWaits) {
  constexpr int kCrowd = 20000;
  QObject receiver;
  std::vector<int> delivered;
  const auto post = [&](int value) {
    QMetaObject::invokeMethod(
        &receiver, [&delivered, value] { delivered.push_back(value); }, Qt::QueuedConnection);
  };
  for (int i = 0; i < kCrowd; ++i) {
    post(i);
  }
  QCoreApplication::sendPostedEvents();
  ASSERT_EQ(delivered.size(), size_t(kCrowd));
  delivered.clear();
  for (int i = 0; i < 3; ++i) {
    post(i);
  }

  const qint64 before = test_support::memoryInUse();
  thread_memory::releaseSparePostedEventCapacity();
  const qint64 freed = before - test_support::memoryInUse();
  // A posted event takes three words in the list.
  EXPECT_GT(freed, qint64(kCrowd) * 16) << freed;

  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(delivered, (std::vector<int>{0, 1, 2}));
}

}  // namespace
