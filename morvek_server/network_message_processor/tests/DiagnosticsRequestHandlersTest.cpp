/*
 * Checks the handlers that report on the server's condition: ping statistics, health figures,
 * crash reports and the storage cache. Each test creates a handler for user 1, lets HandlerRun
 * execute it and reads the typed response. The ping test fills the series of the sessions first
 * and then compares two views of them. The crash report tests share one process-wide logger and
 * clear its reports before and after, and the simulated crash takes place in a child process so
 * that the test run survives it.
 */
#include <gmock/gmock.h>
#include <sys/wait.h>
#include <cstdlib>
#include <QDir>
#include <QFile>

#include "ApplicationLogger.h"
#include "CoreCrashReporter.h"
#include "ExecutionMonitor.h"
#include "PingTimeSeries.h"
#include "RequestHandlerTestSupport.h"
#include "TestEnvironment.h"
#include "UserSession.h"
#include "diagnostics/ClearStorageCacheResponse.h"
#include "diagnostics/SimulateServerCrashResponse.h"
#include "diagnostics/ping/PingScoresResponse.h"
#include "diagnostics/ping/PingTimesResponse.h"
#include "diagnostics/server_crash_reports/DeleteServerCrashReportsResponse.h"
#include "diagnostics/server_crash_reports/ServerCrashReportsResponse.h"
#include "diagnostics/server_health/ServerHealthResponse.h"
#include "impl/ClearStorageCacheRequestHandler.h"
#include "impl/DeleteServerCrashReportsRequestHandler.h"
#include "impl/PingScoresRequestHandler.h"
#include "impl/PingTimesRequestHandler.h"
#include "impl/ServerCrashReportsRequestHandler.h"
#include "impl/ServerHealthRequestHandler.h"
#include "impl/SimulateServerCrashRequestHandler.h"
#include "impl/TcpPingRequestHandler.h"

using namespace client_server_protocol;
using namespace network_message_processor_impl;
using network_message_processor_test::createHandler;
using network_message_processor_test::HandlerRun;
using network_message_processor_test::ServerTestFixture;

namespace {

using DiagnosticsRequestHandlersTest = ServerTestFixture;

TEST_F(DiagnosticsRequestHandlersTest, PingAnswersCoverTheSessionsOfRoomMates) {
  addUser(1);
  addUser(2);
  addUser(3);
  addRoom(10);
  addMember(1, 10);
  addMember(2, 10);
  UserSession *own = createUserSession(1);
  UserSession *desktop = createUserSession(2);
  UserSession *laptop = createUserSession(2);
  // Kept for push without a connection.
  UserSession *phone = createUserSession(2, ClientType::Android, QStringLiteral("token"));
  createUserSession(3);  // shares no room
  TcpConnection *ownConnection = openConnection(own->userSessionId());
  openConnection(desktop->userSessionId());
  openConnection(laptop->userSessionId());
  // Sends 65 pings with the times 1 to 65. The series holds 64 entries, so the oldest, 1, drops
  // out and 2 to 65 remain.
  for (int i = 1; i <= 65; ++i) {
    HandlerRun(createHandler<TcpPingRequestHandler>(TcpPingRequest(i, 0, i), server(), 1,
                                                    ownConnection->id()));
  }
  // Written straight into the session instead of being sent as pings: two values are enough for a
  // mean of 20 and a step of 20.
  desktop->pingTimes().append(10);
  desktop->pingTimes().append(30);

  HandlerRun scores(createHandler<PingScoresRequestHandler>(PingScoresRequest(1), server(), 1));
  ASSERT_NE(scores.response<PingScoresResponse>(), nullptr);
  const QMultiMap<qint64, PingScore> byUser = scores.response<PingScoresResponse>()->pingScores();
  // Only connected sessions are scored, so user 2 appears twice, for desktop and laptop, and the
  // phone is absent.
  EXPECT_EQ(byUser.keys(), (QList<qint64>{1, 2, 2}));
  // Times 2..65: mean 33 (integer), every step 1.
  EXPECT_EQ(byUser.value(1), PingScore(33, 1));
  // The desktop has (10 + 30) / 2 = 20 and a single step of 20; the laptop has no times and scores
  // 0 and 0. The order of the two sessions is left open.
  EXPECT_THAT(byUser.values(2), testing::UnorderedElementsAre(PingScore(20, 20), PingScore(0, 0)));

  HandlerRun times(createHandler<PingTimesRequestHandler>(PingTimesRequest(2, 100), server(), 1));
  ASSERT_NE(times.response<PingTimesResponse>(), nullptr);
  const auto series = times.response<PingTimesResponse>()->pingTimes().seriesByUserId();
  // The time series, unlike the scores, include the phone that has no connection, which makes
  // three entries for user 2. User 3 is missing from both.
  EXPECT_EQ(series.keys(), (QList<qint64>{1, 2, 2, 2}));
  EXPECT_EQ(series.value(1).size(), 64);
  EXPECT_EQ(series.value(1).times().first(), 2);

  // The limit keeps the newest entries and leaves them in the order of arrival, so 2 gives 64 and
  // 65. The limit of 100 above was more than the series held and returned all 64.
  HandlerRun lastTwo(createHandler<PingTimesRequestHandler>(PingTimesRequest(3, 2), server(), 1));
  EXPECT_EQ(lastTwo.response<PingTimesResponse>()->pingTimes().seriesByUserId().value(1).times(),
            (QList<qint16>{64, 65}));
  (void)phone;
}

TEST_F(DiagnosticsRequestHandlersTest, ServerHealthReportsProtocolTwentyOneAndTheCounts) {
  UserSession *session = createUserSession(1);
  openConnection(session->userSessionId());
  HandlerRun run(createHandler<ServerHealthRequestHandler>(ServerHealthRequest(5), server(), 1));
  const auto *response = run.response<ServerHealthResponse>();
  ASSERT_NE(response, nullptr);
  EXPECT_EQ(response->requestId(), 5);
  EXPECT_EQ(response->morvekServerMinProtocolVersion(), 21);
  EXPECT_EQ(response->morvekServerMaxProtocolVersion(), 21);
  EXPECT_EQ(response->numberOfTcpConnections(), 1);
  EXPECT_EQ(response->numberOfUserSessions(), 1);
  // Zero is allowed, because the server may have been up for less than a millisecond.
  EXPECT_GE(response->morvekServerUptimeInMillis(), 0);
}

// The logger is one instance for the whole process, so reports left by one test would be counted
// by the next. Clearing on both sides keeps the tests independent of their order.
class CrashReportHandlersTest : public ServerTestFixture {
 protected:
  void SetUp() override {
    ServerTestFixture::SetUp();
    m_logger->clearCrashReports();
  }
  void TearDown() override {
    m_logger->clearCrashReports();
    ServerTestFixture::TearDown();
  }
  ApplicationLogger *m_logger = ApplicationLogger::instance();
};

TEST_F(CrashReportHandlersTest, TheLastReportsComeNewestFirstAndCanBeDeleted) {
  QDir().mkpath(m_logger->crashReportsDirectory());
  for (int i = 1; i <= 5; ++i) {
    QFile file(QDir(m_logger->crashReportsDirectory())
                   .filePath(QStringLiteral("crash-report-%1.log").arg(i)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The accented letter takes two bytes in UTF-8 and shows whether the handler decodes the file
    // correctly.
    file.write(QStringLiteral("report %1 \u00e9").arg(i).toUtf8());
  }
  const QFileInfoList files = m_logger->crashReportFileList();
  ASSERT_EQ(files.size(), 5);
  // Builds the text the handler should return for one file: its path, an empty line and then the
  // content. It reads the file again and does not rely on the loop above.
  const auto expected = [&](int index) {
    QFile file(files.at(index).filePath());
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QStringLiteral("File: ") + files.at(index).filePath() + QStringLiteral("\r\n\r\n") +
           QString::fromUtf8(file.readAll());
  };
  // The list runs from oldest to newest, so a limit of 2 picks index 4 and then 3. Zero and
  // negative limits give no reports. The first element spells out std::pair because the type of
  // the other braces is taken from it.
  for (const auto &[limit, reports] : {std::pair{2, QStringList{expected(4), expected(3)}},
                                       {0, QStringList{}},
                                       {-1, QStringList{}}}) {
    SCOPED_TRACE(limit);
    HandlerRun run(createHandler<ServerCrashReportsRequestHandler>(
        ServerCrashReportsRequest(6, limit), server(), 1));
    ASSERT_NE(run.response<ServerCrashReportsResponse>(), nullptr);
    EXPECT_EQ(run.response<ServerCrashReportsResponse>()->crashReports(), reports);
  }
  // Confirms that index 4 is really report 5; without this, the order checked above would say
  // nothing about age.
  EXPECT_TRUE(expected(4).endsWith(QStringLiteral("report 5 \u00e9")));

  HandlerRun deletion(createHandler<DeleteServerCrashReportsRequestHandler>(
      DeleteServerCrashReportsRequest(7), server(), 1));
  EXPECT_NE(deletion.response<DeleteServerCrashReportsResponse>(), nullptr);
  EXPECT_TRUE(m_logger->crashReportFileList().isEmpty());
}

TEST_F(CrashReportHandlersTest, ASimulatedCrashWritesAReportAndEndsTheProcess) {
  // A forked child could inherit a lock that another thread of the server held at the fork
  // and hang in the report; the child is a new run of this test instead, so it checks its own
  // report before the monitor ends it with 7.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The block runs in the child only, so the crash handler set there does not affect this process,
  // which just examines how the child ended.
  EXPECT_EXIT(
      {
        ExecutionMonitor::setCrashReportHandler([](const QString &reportText) {
          CoreCrashReporter::onCrashReport(reportText);
          // SetUp has cleared the reports in the child as well, so exactly one file means that
          // this crash wrote it. The count has to be taken before the next line removes the
          // directory.
          const bool written = ApplicationLogger::instance()->crashReportFileList().size() == 1;
          // The child ends by exiting and not by finishing the test, so it has to remove its own
          // files here.
          test_support::removeIsolatedRoot();
          if (!written) {
            // Code 8 stands for a missing report and fails the check for 7. _Exit leaves at once,
            // without running destructors or exit handlers.
            std::_Exit(8);
          }
        });
        ExecutionMonitor::execute([this] {
          // Type 0 is the one that crashes; it runs inside the monitor, which passes the report to
          // the handler set above.
          HandlerRun run(createHandler<SimulateServerCrashRequestHandler>(
              SimulateServerCrashRequest(8, 0), server(), 1));
        });
      },
      [](int status) { return WIFEXITED(status) && WEXITSTATUS(status) == 7; }, "");

  // Another type only answers.
  HandlerRun run(createHandler<SimulateServerCrashRequestHandler>(SimulateServerCrashRequest(9, 5),
                                                                  server(), 1));
  EXPECT_NE(run.response<SimulateServerCrashResponse>(), nullptr);
}

TEST_F(DiagnosticsRequestHandlersTest, ClearingTheStorageCacheReportsTheMemoryAround) {
  HandlerRun run(
      createHandler<ClearStorageCacheRequestHandler>(ClearStorageCacheRequest(3), server(), 1));
  const auto *response = run.response<ClearStorageCacheResponse>();
  ASSERT_NE(response, nullptr);
  // Only positive figures are required. Clearing a cache need not shrink the memory of the
  // process, so the two values are not compared with each other.
  EXPECT_GT(response->ramUseInBytesBefore(), 0);
  EXPECT_GT(response->ramUseInBytesAfter(), 0);
}

}  // namespace
