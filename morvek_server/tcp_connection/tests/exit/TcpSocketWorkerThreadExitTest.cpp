#include <gtest/gtest.h>

#include <QCoreApplication>

#include "impl/TcpSocketWorkerThread.h"

using tcp_connection_impl::TcpSocketWorkerThread;

namespace {

// A worker thread that ran on after the application object would deliver its posted events
// through an object that is gone.
TEST(TcpSocketWorkerThreadExitTest, TheThreadsEndWithTheApplicationObject) {
  int argc = 1;
  char name[] = "tcp_connection_exit_tests";
  char *argv[] = {name, nullptr};
  QList<TcpSocketWorkerThread *> threads;
  {
    const QCoreApplication application(argc, argv);
    threads = tcp_connection_impl::tcpSocketWorkerThreads();
    ASSERT_FALSE(threads.isEmpty());
    for (const TcpSocketWorkerThread *thread : threads) {
      EXPECT_TRUE(thread->isRunning());
    }
  }
  for (const TcpSocketWorkerThread *thread : threads) {
    EXPECT_TRUE(thread->isFinished());
  }
}

}  // namespace

int main(int argc, char **argv) {
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
