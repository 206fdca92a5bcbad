#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSslSocket>
#include <QTemporaryDir>
#include <csignal>

#include "ServerProgram.h"
#include "WaitUntil.h"

using server_program::Outcome;
using server_program::RunningServer;

namespace {

const QString kAdminPassword = QStringLiteral("choose-a-password");
constexpr int kSessionLimit = 1000;
constexpr int kRequestCount = 20000;
// Measured once the pool is full and the allocator has settled.
constexpr int kWarmRequestCount = 4000;
// What 16000 kept sessions would take is several times this.
constexpr qint64 kResidentGrowthMarginBytes = 6 * 1024 * 1024;
constexpr int kAnswerLimitMillis = 30000;

qint64 residentBytes(qint64 pid) {
  QFile status(QStringLiteral("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly)) {
    return -1;
  }
  const QRegularExpression line(QStringLiteral("^VmRSS:\\s+(\\d+) kB"),
                                QRegularExpression::MultilineOption);
  return line.match(QString::fromLatin1(status.readAll())).captured(1).toLongLong() * 1024;
}

// One TLS keep-alive connection that sends a request and waits for its whole answer.
class KeepAliveClient {
 public:
  explicit KeepAliveClient(quint16 port) {
    m_socket.setPeerVerifyMode(QSslSocket::VerifyNone);
    m_socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), port);
    m_socket.waitForEncrypted(kAnswerLimitMillis);
  }

  bool isEncrypted() const { return m_socket.isEncrypted(); }

  // The header block and the body of the answer; empty when none came whole.
  QPair<QByteArray, QByteArray> exchange(const QByteArray &request) {
    m_socket.write(request);
    while (true) {
      const qsizetype end = m_received.indexOf("\r\n\r\n");
      if (end >= 0) {
        const QByteArray head = m_received.left(end);
        const QRegularExpression lengthLine(QStringLiteral("(?i)\r\ncontent-length:\\s*(\\d+)"));
        const qsizetype length =
            lengthLine.match(QString::fromLatin1(head)).captured(1).toLongLong();
        if (m_received.size() >= end + 4 + length) {
          const QByteArray body = m_received.mid(end + 4, length);
          m_received.remove(0, end + 4 + length);
          return {head, body};
        }
      }
      if (!m_socket.waitForReadyRead(kAnswerLimitMillis)) {
        return {};
      }
      m_received += m_socket.readAll();
    }
  }

 private:
  QSslSocket m_socket;
  QByteArray m_received;
};

QByteArray request(const QByteArray &requestLine, const QList<QByteArray> &headers,
                   const QByteArray &body = {}) {
  QByteArray bytes = requestLine + "\r\nHost: 127.0.0.1\r\nConnection: keep-alive\r\n";
  for (const QByteArray &header : headers) {
    bytes += header + "\r\n";
  }
  if (!body.isEmpty()) {
    bytes += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
  }
  return bytes + "\r\n" + body;
}

// A client without a cookie jar (a script) authenticates every request and never sends the
// "SessionId" cookie back. With the session limit lowered, its requests leave the server's
// session count within the limit and its memory flat, and the server still stops at once.
TEST(HttpSessionLimitTest, RequestsWithoutTheSessionCookieLeaveTheServerBounded) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // Under the address sanitizer freed memory is held back in a quarantine of 256 MB, which
  // would grow the resident size of any busy process; the server here frees at once.
  const QByteArray sanitizerOptions = qgetenv("ASAN_OPTIONS");
  qputenv("ASAN_OPTIONS", sanitizerOptions + (sanitizerOptions.isEmpty() ? "" : ":") +
                              "quarantine_size_mb=0:thread_local_quarantine_size_kb=0");
  RunningServer server({QStringLiteral("--storage-dir"), dir.filePath(QStringLiteral("storage")),
                        QStringLiteral("--create-admin"), QStringLiteral("--username"),
                        QStringLiteral("admin"), QStringLiteral("--password"), kAdminPassword,
                        QStringLiteral("--http-session-limit"),
                        QString::number(kSessionLimit)});
  qputenv("ASAN_OPTIONS", sanitizerOptions);
  if (!server.waitUntilListening()) {
    const Outcome ended = server.waitUntilEnded();
    FAIL() << ended.out.toStdString() << ended.err.toStdString();
  }
  KeepAliveClient client(server.port());
  ASSERT_TRUE(client.isEncrypted());
  const auto login = client.exchange(request(
      "POST /api/v1/login HTTP/1.1", {"Content-Type: application/json"},
      QJsonDocument(QJsonObject{{QStringLiteral("userName"), QStringLiteral("admin")},
                                {QStringLiteral("password"), kAdminPassword}})
          .toJson(QJsonDocument::Compact)));
  const QRegularExpression loginCookie(QStringLiteral("Set-Cookie: (MorvekUserSessionId=[0-9a-f]+)"));
  const QString cookie = loginCookie.match(QString::fromLatin1(login.first)).captured(1);
  ASSERT_FALSE(cookie.isEmpty()) << login.first.constData();
  const QByteArray userSessionHex = cookie.section(QLatin1Char('='), 1).toLatin1();
  const QByteArray basic =
      "Basic " + (QByteArrayLiteral("admin:") + kAdminPassword.toUtf8()).toBase64();

  // The login cookie, a Bearer and Basic credentials; every answer offers a new session.
  const QList<QByteArray> credentials = {"Cookie: " + cookie.toLatin1(),
                                         "Authorization: Bearer " + userSessionHex,
                                         "Authorization: " + basic};
  qint64 warmResident = -1;
  for (int i = 0; i < kRequestCount; ++i) {
    // Basic checks the password hash each time: a few of them are enough.
    const QByteArray &credential = credentials.at(i % 1000 == 999 ? 2 : i % 2);
    const auto answer = client.exchange(request("GET /api/v1/status HTTP/1.1", {credential}));
    ASSERT_TRUE(answer.first.startsWith("HTTP/1.1 200")) << i << ": " << answer.first.constData();
    ASSERT_TRUE(answer.first.contains("\r\nSet-Cookie: SessionId=")) << i;
    if (i + 1 == kWarmRequestCount) {
      warmResident = residentBytes(server.pid());
    }
  }
  const qint64 finalResident = residentBytes(server.pid());
  ASSERT_GT(warmResident, 0);
  EXPECT_LT(finalResident - warmResident, kResidentGrowthMarginBytes)
      << "resident " << warmResident << " after " << kWarmRequestCount << " requests, "
      << finalResident << " after " << kRequestCount;

  server.signal(SIGTERM);
  const Outcome stopped = server.waitUntilEnded();
  EXPECT_TRUE(stopped.ended);
  EXPECT_EQ(stopped.exitCode, 0) << stopped.err.toStdString();
  const QRegularExpression countLine(QStringLiteral("HTTP sessions at stop: (\\d+)"));
  const QRegularExpressionMatch count = countLine.match(stopped.out + stopped.err);
  ASSERT_TRUE(count.hasMatch()) << stopped.out.toStdString();
  EXPECT_LE(count.captured(1).toInt(), kSessionLimit);
}

}  // namespace
