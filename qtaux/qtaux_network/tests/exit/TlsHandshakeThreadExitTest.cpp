#include <gtest/gtest.h>

#include <QCoreApplication>

#include "impl/TlsHandshakeThread.h"

using qtaux_network_impl::TlsHandshakeThread;

namespace {

// A hand-shake thread that ran on after the application object would deliver its posted events
// through an object that is gone.
TEST(TlsHandshakeThreadExitTest, TheThreadsEndWithTheApplicationObject) {
  int argc = 1;
  char name[] = "qtaux_network_exit_tests";
  char *argv[] = {name, nullptr};
  QList<TlsHandshakeThread *> threads;
  {
    const QCoreApplication application(argc, argv);
    threads = qtaux_network_impl::tlsHandshakeThreads();
    ASSERT_FALSE(threads.isEmpty());
    for (const TlsHandshakeThread *thread : threads) {
      EXPECT_TRUE(thread->isRunning());
    }
  }
  for (const TlsHandshakeThread *thread : threads) {
    EXPECT_TRUE(thread->isFinished());
  }
}

}  // namespace

int main(int argc, char **argv) {
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
