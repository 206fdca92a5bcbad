#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <csignal>
#include <memory>
#include <sys/resource.h>
#include <vector>

#include "HostPort.h"
#include "NativeTestClient.h"
#include "ServerProgram.h"
#include "TcpListener.h"
#include "WaitUntil.h"
#include "handshake_login_logout/HandshakeRequest.h"

using namespace client_server_protocol;
using server_program::Outcome;
using server_program::RunningServer;
using test_support::NativeTestClient;
using test_support::waitUntil;

namespace {

constexpr int kCrowdSize = 400;
// Below the listen queue of the server, so that no connection waits for a repeated SYN.
constexpr int kWaveSize = 40;
// The connections the lowered limit leaves room for above what the server holds at rest and
// its reserve; each costs a TLS handshake.
constexpr int kRoomForConnections = 80;
// The soft limit the server starts with: far below what the crowd needs.
constexpr int kStartSoftLimit = 64;

qsizetype openDescriptorCount(qint64 pid) {
  return QDir(QStringLiteral("/proc/%1/fd").arg(pid))
      .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)
      .size();
}

// The soft and the hard limit of open files, as the system shows them.
QString openFileLimits(qint64 pid) {
  QFile limits(QStringLiteral("/proc/%1/limits").arg(pid));
  if (!limits.open(QIODevice::ReadOnly)) {
    return QString();
  }
  const QRegularExpression line(QStringLiteral("^Max open files +(\\S+) +(\\S+)"),
                                QRegularExpression::MultilineOption);
  const QRegularExpressionMatch match = line.match(QString::fromUtf8(limits.readAll()));
  return match.captured(1) + QLatin1Char(':') + match.captured(2);
}

bool isSettled(const NativeTestClient &client) {
  return client.socket()->isEncrypted() ||
         client.socket()->state() == QAbstractSocket::UnconnectedState;
}

// Sent without waiting, so that the server sorts the connection as a native one at once.
void sendHandshake(NativeTestClient &client) {
  const QSslSocket &socket = *client.socket();
  client.send(HandshakeRequest(client.nextRequestId(), 21,
                               HostPort(socket.peerAddress().toString(), socket.peerPort()),
                               NetworkMessageType::allValues()));
}

// True when every client has been answered with a handshake response without error.
bool everyOneIsAnswered(const std::vector<std::unique_ptr<NativeTestClient>> &clients) {
  if (!waitUntil(
          [&] {
            return std::all_of(clients.begin(), clients.end(), [](const auto &client) {
              return !client->receivedPayloads().isEmpty();
            });
          },
          60000)) {
    return false;
  }
  return std::all_of(
      clients.begin(), clients.end(), [](const std::unique_ptr<NativeTestClient> &client) {
        const auto response = client->receivedMessages().first().dynamicCast<HandshakeResponse>();
        return !response.isNull() && !response->error().isError();
      });
}

// The server starts with a soft limit far below what the crowd needs and raises it to the hard
// one; then its limit is lowered to leave room for a few connections above its reserve. The
// crowd beyond them is closed at once, the connections kept are answered, a login in the full
// server still finds descriptors for its thread and its database, and once the crowd has gone
// the descriptors come back and new clients are served.
TEST(DescriptorLimitTest, ACrowdBeyondTheLimitIsPartlyRefusedAndTheServerServesOnAfterIt) {
  rlimit own{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &own), 0);
  if (own.rlim_max < rlim_t(kCrowdSize) + 200) {
    GTEST_SKIP() << "the test process may open only " << own.rlim_max << " files";
  }
  own.rlim_cur = own.rlim_max;
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &own), 0);
  const qint64 startHardLimit = qint64(std::min<rlim_t>(own.rlim_max, 65536));

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  RunningServer server(
      {QStringLiteral("--storage-dir"), dir.filePath(QStringLiteral("storage")),
       QStringLiteral("--create-admin"), QStringLiteral("--username"), QStringLiteral("admin"),
       QStringLiteral("--password"), QStringLiteral("choose-a-password")},
      {QStringLiteral("prlimit"),
       QStringLiteral("--nofile=%1:%2").arg(kStartSoftLimit).arg(startHardLimit),
       QStringLiteral(MORVEK_SERVER_APP_PATH)});
  if (!server.waitUntilListening()) {
    const Outcome ended = server.waitUntilEnded();
    FAIL() << ended.out.toStdString() << ended.err.toStdString();
  }
  EXPECT_EQ(openFileLimits(server.pid()), QStringLiteral("%1:%1").arg(startHardLimit));
  const qsizetype descriptorsAtRest = openDescriptorCount(server.pid());
  const rlim_t lowered = rlim_t(descriptorsAtRest) + rlim_t(TcpListener::descriptorReserve()) +
                         rlim_t(kRoomForConnections);
  const rlimit limit{lowered, lowered};
  ASSERT_EQ(prlimit(pid_t(server.pid()), RLIMIT_NOFILE, &limit, nullptr), 0);

  std::vector<std::unique_ptr<NativeTestClient>> kept;
  int refused = 0;
  for (int first = 0; first < kCrowdSize; first += kWaveSize) {
    std::vector<std::unique_ptr<NativeTestClient>> wave;
    for (int i = 0; i < kWaveSize; ++i) {
      wave.push_back(std::make_unique<NativeTestClient>());
      wave.back()->socket()->connectToHostEncrypted(QStringLiteral("127.0.0.1"), server.port());
    }
    ASSERT_TRUE(waitUntil(
        [&] {
          return std::all_of(wave.begin(), wave.end(),
                             [](const auto &client) { return isSettled(*client); });
        },
        60000));
    for (auto &client : wave) {
      if (client->socket()->isEncrypted()) {
        sendHandshake(*client);
        kept.push_back(std::move(client));
      } else {
        ++refused;
      }
    }
  }
  ASSERT_GT(kept.size(), 0u);
  EXPECT_GT(refused, kCrowdSize / 2);
  EXPECT_TRUE(everyOneIsAnswered(kept));
  const auto login =
      kept.front()->logIn(QStringLiteral("admin"), QStringLiteral("choose-a-password"));
  ASSERT_NE(login, nullptr);
  EXPECT_EQ(login->status(), LoginResponseStatus::Success);

  kept.clear();
  // The login may have started a thread that keeps its descriptor for a while.
  ASSERT_TRUE(
      waitUntil([&] { return openDescriptorCount(server.pid()) <= descriptorsAtRest + 4; }, 60000))
      << openDescriptorCount(server.pid()) << " descriptors open, " << descriptorsAtRest
      << " before the crowd";
  std::vector<std::unique_ptr<NativeTestClient>> later;
  for (int i = 0; i < kWaveSize; ++i) {
    later.push_back(std::make_unique<NativeTestClient>());
    ASSERT_TRUE(later.back()->connectToServer(server.port())) << i;
    sendHandshake(*later.back());
  }
  EXPECT_TRUE(everyOneIsAnswered(later));
  later.clear();

  server.signal(SIGTERM);
  const Outcome stopped = server.waitUntilEnded();
  EXPECT_EQ(stopped.exitCode, 0) << stopped.err.toStdString();
  const QString log = stopped.out + stopped.err;
  EXPECT_TRUE(server_program::logTexts(log, QStringLiteral("Info"))
                  .contains(QStringLiteral("File descriptor limit: %1").arg(startHardLimit)));
  // Rate-limited: the first refusal, then at most one line in 10 s with the count so far.
  const QStringList warnings = server_program::logTexts(log, QStringLiteral("Warning"))
                                   .filter(QStringLiteral("file descriptors"));
  ASSERT_FALSE(warnings.isEmpty());
  EXPECT_EQ(warnings.first(),
            QStringLiteral("Connections refused for lack of file descriptors: 1"));
  EXPECT_LT(warnings.size(), refused);
  const QRegularExpression line(
      QStringLiteral("^Connections refused for lack of file descriptors: (\\d+)$"));
  for (const QString &warning : warnings) {
    const QRegularExpressionMatch match = line.match(warning);
    ASSERT_TRUE(match.hasMatch()) << warning.toStdString();
    EXPECT_LE(match.captured(1).toInt(), refused);
  }
}

}  // namespace
