#include <gmock/gmock.h>

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTimer>
#include <memory>
#include <vector>

#include "GreenTimer.h"
#include "LogCapture.h"
#include "MorvekServerIdleDetector.h"
#include "NativeTestClient.h"
#include "SocketPair.h"
#include "TcpConnection.h"
#include "TcpConnectionPool.h"

using test_support::LogCapture;

namespace {

const QString kCanceled = QStringLiteral("Idle timeout canceled by incoming connection.");
const QString kQuit = QStringLiteral("Quit by idle timeout");

QString countdownText(int seconds) {
  return QStringLiteral("Idle timeout is set to %1 seconds.").arg(seconds);
}

// The detector's own lines among those of the connections.
QStringList idleTexts(const LogCapture &capture) {
  return capture.texts(QtDebugMsg).filter(QRegularExpression(QStringLiteral("^Idle timeout ")));
}

// A pool fed with plain loopback connections, which is all the detector looks at.
class MorvekServerIdleDetectorTest : public testing::Test {
 protected:
  TcpConnection *addConnection() {
    test_support::SocketPair pair = test_support::SocketPair::open();
    QTcpSocket *server = pair.server;
    if (server == nullptr) {
      ADD_FAILURE() << "no loopback connection";
      return nullptr;
    }
    m_clients.push_back(std::move(pair.client));
    TcpConnection *created = nullptr;
    const auto connection = QObject::connect(&m_pool, &TcpConnectionPool::connectionCreated,
                                             [&](TcpConnection *c) { created = c; });
    m_pool.onNewDataFrameConnection(server);
    QObject::disconnect(connection);
    return created;
  }

  // What the application's event loop returns: 0 once the detector quit it, 1 when it did not
  // within the limit.
  static int runApplication() {
    QObject guard;
    QTimer::singleShot(20000, &guard, [] { QCoreApplication::exit(1); });
    return QCoreApplication::exec();
  }

  static bool isCountingDown(const MorvekServerIdleDetector &detector) {
    return detector.findChild<GreenTimer *>()->isActive();
  }

  TcpConnectionPool m_pool{nullptr};
  std::vector<std::unique_ptr<QTcpSocket>> m_clients;
};

TEST_F(MorvekServerIdleDetectorTest, StartedWithoutClientsQuitsTheApplication) {
  LogCapture capture;
  MorvekServerIdleDetector detector(2, &m_pool, nullptr);
  EXPECT_EQ(idleTexts(capture), QStringList{countdownText(2)});
  EXPECT_TRUE(isCountingDown(detector));

  detector.setIdleTimeoutMillis(50);
  EXPECT_EQ(runApplication(), 0);
  EXPECT_EQ(capture.texts(QtInfoMsg), QStringList{kQuit});
  EXPECT_FALSE(isCountingDown(detector));
}

TEST_F(MorvekServerIdleDetectorTest, ConnectionDuringTheCountdownCancelsIt) {
  LogCapture capture;
  MorvekServerIdleDetector detector(2, &m_pool, nullptr);
  TcpConnection *first = addConnection();
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(isCountingDown(detector));
  EXPECT_EQ(idleTexts(capture), (QStringList{countdownText(2), kCanceled}));

  // Others coming and going while one stays open change nothing.
  capture.clear();
  delete addConnection();
  delete addConnection();
  EXPECT_FALSE(isCountingDown(detector));
  EXPECT_TRUE(idleTexts(capture).isEmpty());

  // The last one's end starts a full new countdown, which ends the application.
  delete first;
  EXPECT_TRUE(isCountingDown(detector));
  EXPECT_EQ(idleTexts(capture), QStringList{countdownText(2)});
  detector.setIdleTimeoutMillis(50);
  EXPECT_EQ(runApplication(), 0);
  EXPECT_TRUE(capture.contains(QtInfoMsg, kQuit));
}

TEST_F(MorvekServerIdleDetectorTest, CreatedWhileClientsAreConnectedWaitsForThem) {
  TcpConnection *connection = addConnection();
  ASSERT_NE(connection, nullptr);
  LogCapture capture;
  MorvekServerIdleDetector detector(3000000, &m_pool, nullptr);
  EXPECT_FALSE(isCountingDown(detector));
  EXPECT_TRUE(idleTexts(capture).isEmpty());

  // Seconds past the 32-bit range of milliseconds still count down, not at once.
  delete connection;
  EXPECT_TRUE(isCountingDown(detector));
  EXPECT_EQ(idleTexts(capture), QStringList{countdownText(3000000)});
}

}  // namespace
