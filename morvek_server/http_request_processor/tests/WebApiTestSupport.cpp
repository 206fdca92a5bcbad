/*
 * Runs a server with the web API attached and lets tests talk to it through a real curl process.
 * SetUp() connects the server's HTTP and WebSocket connections to the web processor, the user
 * helpers fill the storage, and curl() starts a process, waits for it and parses the printed
 * answer into a CurlAnswer.
 */
#include "WebApiTestSupport.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QProcess>

#include "Engine.h"
#include "HttpRequestProcessor.h"
#include "NativeTestClient.h"
#include "ServerPropertyEngine.h"
#include "WebClientOptions.h"

namespace web_api_test {

// Names are compared without regard to case. When a header is repeated the first value is
// returned, and a missing header gives an empty array.
QByteArray CurlAnswer::header(const QByteArray &name) const {
  for (const auto &[headerName, value] : headers) {
    if (headerName.compare(name, Qt::CaseInsensitive) == 0) {
      return value;
    }
  }
  return QByteArray();
}

// A body that is not a JSON object gives an empty object, so lookups in it yield defaults instead
// of failing.
QJsonObject CurlAnswer::json() const { return QJsonDocument::fromJson(body).object(); }

void WebApiFixture::SetUp() {
  MorvekServerFixture::SetUp();
  m_networkMessageProcessor = new NetworkMessageProcessor(server(), server());
  // The cast is unchecked, so it relies on create() returning this implementation class.
  m_processor = static_cast<http_request_processor_impl::HttpRequestProcessorImpl *>(
      HttpRequestProcessor::create(server(), m_networkMessageProcessor, QString(), server()));
  QObject::connect(server(), &MorvekServer::newHttpConnection, m_processor,
                   &HttpRequestProcessor::handleHttpConnection);
  QObject::connect(server(), &MorvekServer::newWebSocketConnection, m_processor,
                   &HttpRequestProcessor::handleWebSocketConnection);
}

void WebApiFixture::TearDown() {
  MorvekServerFixture::TearDown();
  // Carries out the deleteLater() calls still pending after the base teardown, as no event loop is
  // sure to run between tests.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

qint64 WebApiFixture::addUserWithPassword(qint64 userId, const QString &userName,
                                          const QString &password, UserStatus status) {
  m_storage->userDao()->insertOrReplaceUser(User(userId, userName,
                                                 User::passwordHashFromPassword(password), status,
                                                 false, UserProperties(), 1000, 1000));
  return userId;
}

void WebApiFixture::addAliceAndBob(std::initializer_list<qint64> sharedRoomIds) {
  addUserWithPassword(1, QStringLiteral("alice"), QStringLiteral("alice-secret"));
  addUserWithPassword(2, QStringLiteral("bob"), QStringLiteral("bob-secret"));
  for (const qint64 roomId : sharedRoomIds) {
    addRoom(roomId);
    addMember(1, roomId);
    addMember(2, roomId);
  }
}

void WebApiFixture::setWebApiEnabled(bool enabled) {
  engine()->serverPropertyEngine()->setWebClientOptions(WebClientOptions(enabled, true));
}

std::unique_ptr<QProcess> WebApiFixture::startCurl(const QString &target,
                                                   const QStringList &arguments,
                                                   const QString &scheme) {
  const QString url = QStringLiteral("%1://127.0.0.1:%2%3")
                          .arg(scheme)
                          .arg(server()->listenerEndpoint().port())
                          .arg(target);
  auto process = std::make_unique<QProcess>();
  // The -i option puts the status line and headers in the output, which curl() depends on for its
  // parsing.
  process->start(QStringLiteral("curl"),
                 QStringList{QStringLiteral("-s"), QStringLiteral("-k"), QStringLiteral("-i"),
                             QStringLiteral("--http1.1")} +
                     arguments + QStringList{url});
  return process;
}

CurlAnswer WebApiFixture::curl(const QString &target, const QStringList &arguments,
                               const QString &scheme) {
  const std::unique_ptr<QProcess> process = startCurl(target, arguments, scheme);
  // The server answers on this thread, so the loop must run while curl waits.
  EXPECT_TRUE(test_support::waitUntil(
      [&] { return process->state() == QProcess::NotRunning; }, 120000));
  CurlAnswer answer;
  answer.exitCode = process->exitCode();
  QByteArray output = process->readAllStandardOutput();
  const qsizetype end = output.indexOf("\r\n\r\n");
  // Without a complete header block the status stays 0 and the exit code is already set, which is
  // what closedWithoutAnswer() looks at.
  if (!output.startsWith("HTTP/") || end < 0) {
    return answer;
  }
  const QList<QByteArray> lines = output.left(end).split('\n');
  // "HTTP/1.1 200 OK" splits at the spaces, and item 1 is "200".
  answer.status = lines.first().split(' ').value(1).toInt();
  for (qsizetype i = 1; i < lines.size(); ++i) {
    // Splitting at the line feed leaves a carriage return at the end of the line, which trimmed()
    // removes.
    const QByteArray line = lines[i].trimmed();
    const qsizetype colon = line.indexOf(':');
    if (colon > 0) {
      answer.headers.append({line.left(colon), line.mid(colon + 1).trimmed()});
    }
  }
  answer.body = output.mid(end + 4);
  // The match is exact, so a content type with parameters skips this check.
  if (answer.header("Content-Type") == "application/json") {
    EXPECT_EQ(answer.json().value(QStringLiteral("httpStatusCode")).toInt(), answer.status)
        << answer.body.constData();
  }
  return answer;
}

QString basicAuthorization(const QString &userName, const QString &password) {
  return QStringLiteral("Basic ") +
         QString::fromLatin1((userName + QLatin1Char(':') + password).toUtf8().toBase64());
}

}  // namespace web_api_test
