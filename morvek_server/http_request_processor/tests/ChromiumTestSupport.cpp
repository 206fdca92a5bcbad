/*
 * Runs a headless browser against the fixture's server and steers it from C++. The browser process
 * writes its DevTools port into its profile, and a Python driver process for each tab carries
 * commands to that port. Page actions go through run(), which sends one line of JSON, waits for
 * one line back and records a test failure unless the answer is ok. The fixture brings up server,
 * data, browser and page in that order and stops the browser before the server. A native client,
 * made on first use, plays bob, so that a test can watch the page react to another user.
 */
#include "ChromiumTestSupport.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include "Engine.h"
#include "FileUtil.h"
#include "NetworkMessageProcessor.h"
#include "TextMessageEngine.h"
#include "WaitUntil.h"
#include "text_message/create/CreateTextMessageRequest.h"
#include "text_message/create/CreateTextMessageResponse.h"

namespace web_api_test {

// Blocks until the port is known, the process has ended or a minute has passed. Nothing is thrown
// on failure: the port just stays 0, which the caller has to check.
HeadlessChromium::HeadlessChromium(const QString &program, const QString &profileDir) {
  // Its complaints about the missing system bus are noise here.
  m_process.setStandardOutputFile(QProcess::nullDevice());
  m_process.setStandardErrorFile(QProcess::nullDevice());
  // Starts from the inherited environment, so that variables such as PATH and HOME survive;
  // setting an environment with the two entries alone would drop them.
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
  environment.insert(QStringLiteral("LANG"), QStringLiteral("en_US.UTF-8"));
  m_process.setProcessEnvironment(environment);
  m_process.start(
      program,
      {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"),
       QStringLiteral("--ignore-certificate-errors"),
       QStringLiteral("--user-data-dir=") + profileDir,
       QStringLiteral("--remote-debugging-address=127.0.0.1"),
       QStringLiteral("--remote-debugging-port=0"), QStringLiteral("--disable-gpu"),
       QStringLiteral("--no-first-run"), QStringLiteral("--no-default-browser-check"),
       QStringLiteral("--disable-background-networking"),
       QStringLiteral("--disable-component-update"), QStringLiteral("--disable-sync"),
       QStringLiteral("--disable-extensions"), QStringLiteral("--no-pings"),
       QStringLiteral("--lang=en-US"),
       QStringLiteral("--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1"),
       QStringLiteral("--window-size=1280,800"), QStringLiteral("about:blank")});
  // The browser names its DevTools port in this file of the profile once it listens.
  const QString portFile = profileDir + QStringLiteral("/DevToolsActivePort");
  test_support::waitUntil(
      [&] {
        // The newline proves that the first line is complete. Without that check a half-written
        // "41" of "41235" would be taken for the port.
        QByteArray content;
        if (FileUtil::readAll(portFile, &content) && content.contains('\n')) {
          m_devToolsPort = content.left(content.indexOf('\n')).toInt();
        }
        // A program that fails to start or exits early ends the wait at once instead of using up
        // the whole minute.
        return m_devToolsPort != 0 || m_process.state() == QProcess::NotRunning;
      },
      60000);
}

// Asks politely first and kills after ten seconds. Waiting for the end matters both times: the
// profile directory is removed after the browser, which must no longer be writing to it.
HeadlessChromium::~HeadlessChromium() {
  m_process.terminate();
  if (!m_process.waitForFinished(10000)) {
    m_process.kill();
    m_process.waitForFinished();
  }
}

// Each page has a driver process of its own, even where several share one browser. Without the
// extra argument the tab shares the cookies of the default context.
ChromiumPage::ChromiumPage(int devToolsPort, bool inNewContext)
    : m_driver(QStringLiteral("/usr/bin/python3"),
               QStringList{testScriptPath(QStringLiteral("cdp_driver.py")),
                           QString::number(devToolsPort)} +
                   (inNewContext ? QStringList{QStringLiteral("--new-context")}
                                 : QStringList())) {}

// Commands and answers alternate strictly, so a call blocks until its answer is there. A failure
// is recorded but not fatal: the caller gets the answer anyway, possibly an empty object.
QJsonObject ChromiumPage::run(const QJsonObject &command) {
  // Compact JSON holds no line breaks, so one command is exactly one line for the driver.
  m_driver.writeLine(QJsonDocument(command).toJson(QJsonDocument::Compact));
  // Lines that do not start with a brace are passed over. The limit is twice the 60 seconds that
  // waitFor() gives the driver, so the driver's own timeout answer arrives before this one runs
  // out.
  const QByteArray line =
      m_driver.waitForLine([](const QByteArray &line) { return line.startsWith('{'); }, 120000);
  // No line within the limit parses to an empty object, which has no "ok" and so fails the check
  // below; the message then shows the driver's error output instead.
  const QJsonObject answer = QJsonDocument::fromJson(line).object();
  EXPECT_TRUE(answer.value(QStringLiteral("ok")).toBool())
      << command.value(QStringLiteral("cmd")).toString().toStdString() << ": "
      << (line.isEmpty() ? m_driver.errorOutput() : line).constData();
  return answer;
}

bool ChromiumPage::navigate(const QString &url) {
  return run({{QStringLiteral("cmd"), QStringLiteral("navigate")}, {QStringLiteral("url"), url}})
      .value(QStringLiteral("ok"))
      .toBool();
}

// An answer without a value gives an undefined QJsonValue, which equals no string, number or bool,
// so a comparison with an expected value fails too.
QJsonValue ChromiumPage::evaluate(const QString &expression) {
  return run({{QStringLiteral("cmd"), QStringLiteral("eval")},
              {QStringLiteral("expression"), expression}})
      .value(QStringLiteral("value"));
}

// The driver does the polling. A condition that is not met has already failed the test in run();
// the result lets a caller also stop there with ASSERT_TRUE.
bool ChromiumPage::waitFor(const QString &expression) {
  return run({{QStringLiteral("cmd"), QStringLiteral("waitFor")},
              {QStringLiteral("expression"), expression},
              {QStringLiteral("limitMs"), 60000}})
      .value(QStringLiteral("ok"))
      .toBool();
}

void ChromiumPage::screenshot(const QString &name) {
  // The driver is another process that writes the file, so it gets an absolute path rather than
  // one that depends on its working directory.
  const QString path = QDir::current().absoluteFilePath(name);
  run({{QStringLiteral("cmd"), QStringLiteral("screenshot")}, {QStringLiteral("path"), path}});
  QByteArray png;
  EXPECT_TRUE(FileUtil::readAll(path, &png));
  EXPECT_TRUE(png.startsWith("\x89PNG")) << path.toStdString();
}

void ChromiumPage::setViewport(int width, int height, bool mobile) {
  run({{QStringLiteral("cmd"), QStringLiteral("viewport")},
       {QStringLiteral("width"), width},
       {QStringLiteral("height"), height},
       {QStringLiteral("mobile"), mobile}});
}

void ChromiumPage::setCookie(const QJsonObject &cookie) {
  run({{QStringLiteral("cmd"), QStringLiteral("setCookie")}, {QStringLiteral("cookie"), cookie}});
}

void ChromiumPage::setFiles(const QString &selector, const QStringList &paths) {
  run({{QStringLiteral("cmd"), QStringLiteral("setFiles")},
       {QStringLiteral("selector"), selector},
       {QStringLiteral("files"), QJsonArray::fromStringList(paths)}});
}

void ChromiumPage::pressKey(const QString &key, bool shift) {
  run({{QStringLiteral("cmd"), QStringLiteral("key")},
       {QStringLiteral("key"), key},
       {QStringLiteral("shift"), shift}});
}

void ChromiumPage::insertText(const QString &text) {
  run({{QStringLiteral("cmd"), QStringLiteral("insertText")}, {QStringLiteral("text"), text}});
}

void ChromiumPage::allowDownloads(const QString &directory) {
  run({{QStringLiteral("cmd"), QStringLiteral("downloads")}, {QStringLiteral("path"), directory}});
}

QStringList ChromiumPage::exceptions() { return runForList(QStringLiteral("exceptions")); }

QStringList ChromiumPage::problems() { return runForList(QStringLiteral("problems")); }

// A missing value becomes an empty list, which looks the same as nothing reported; the check in
// run() is what tells the two apart.
QStringList ChromiumPage::runForList(const QString &command) {
  return run({{QStringLiteral("cmd"), command}})
      .value(QStringLiteral("value"))
      .toVariant()
      .toStringList();
}

void ChromiumFixture::SetUp() {
  m_chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
  // An empty path also tells TearDown(), which GoogleTest calls after a skip as well, that the
  // base was never set up.
  if (m_chromium.isEmpty()) {
    GTEST_SKIP() << "chromium is not installed (scripts/setup.sh installs it)";
  }
  WebApiFixture::SetUp();
  // Needs the engine that the base has just set up, and comes before the browser so that the first
  // page load already finds the users and rooms.
  addData();
  ASSERT_TRUE(m_profile.isValid());
  m_browser = std::make_unique<HeadlessChromium>(m_chromium, m_profile.path());
  ASSERT_NE(m_browser->devToolsPort(), 0) << "chromium did not open its DevTools port";
  m_page = std::make_unique<ChromiumPage>(m_browser->devToolsPort(), false);
}

// Bob's client and the browser hold connections to the server, so they go before the base takes it
// down. After a skip or a failed SetUp() some pointers are null, and resetting them does nothing.
void ChromiumFixture::TearDown() {
  m_bob.reset();
  m_page.reset();
  m_browser.reset();
  if (!m_chromium.isEmpty()) {
    WebApiFixture::TearDown();
  }
}

QString ChromiumFixture::clientUrl() const {
  return QStringLiteral("https://127.0.0.1:%1/").arg(server()->listenerEndpoint().port());
}

// The page belongs to the caller, who must let go of it before TearDown() stops the browser.
std::unique_ptr<ChromiumPage> ChromiumFixture::newIsolatedPage() {
  return std::make_unique<ChromiumPage>(m_browser->devToolsPort(), true);
}

// The routes the page calls before it can show messages that answer 500: a broken web API
// fails the browser tests instead of passing them unseen.
QStringList ChromiumFixture::failingRoutes(const QString &userName, const QString &password,
                                           qint64 roomId) {
  const QStringList json{QStringLiteral("-H"), QStringLiteral("Content-Type: application/json")};
  const QStringList user{QStringLiteral("-H"),
                         QStringLiteral("Authorization: ") +
                             basicAuthorization(userName, password)};
  // The login names a user without a password, so a refusal is expected there; it is enough that
  // the route answers with something other than 500.
  QList<QPair<QString, QStringList>> probes{
      {QStringLiteral("/api/v1/login"),
       json + QStringList{QStringLiteral("-d"), QStringLiteral("{\"userName\": \"nobody\"}")}},
      {QStringLiteral("/api/v1/status"), user},
      {QStringLiteral("/api/v1/rooms"), user},
      {QStringLiteral("/api/v1/users"), user},
  };
  if (roomId != 0) {
    probes.append({QStringLiteral("/api/v1/rooms/%1/messages").arg(roomId), user});
    probes.append({QStringLiteral("/api/v1/room-permissions/%1").arg(roomId), user});
  }
  QStringList failing;
  for (const auto &[path, arguments] : probes) {
    const CurlAnswer answer = curl(path, arguments);
    // Other statuses pass, 401 for a wrong password among them; the login itself then shows that
    // failure.
    if (answer.status == 500) {
      failing.append(path + QStringLiteral(": ") + QString::fromUtf8(answer.body));
    }
  }
  return failing;
}

// `roomId` picks the routes to probe and whether to wait for a selected room; it does not choose
// the room that the page opens. A failed ASSERT leaves this helper, not the test that called it.
void ChromiumFixture::logIn(ChromiumPage *page, const QString &userName, const QString &password,
                            qint64 roomId) {
  const QStringList failing = failingRoutes(userName, password, roomId);
  ASSERT_TRUE(failing.isEmpty()) << "routes the page needs answer 500: "
                                 << failing.join(QStringLiteral("; ")).toStdString();
  ASSERT_TRUE(page->navigate(clientUrl()));
  ASSERT_TRUE(page->waitFor(QStringLiteral("!document.getElementById('login-page').hidden")));
  // Name and password land inside quoted JavaScript strings unescaped, so they must hold no quote
  // or backslash. requestSubmit() fires the submit event that the page's script handles, which
  // submit() would not.
  page->evaluate(QStringLiteral("document.getElementById('user-name').value = '%1';"
                                "document.getElementById('password').value = '%2';"
                                "document.getElementById('login-form').requestSubmit(); true")
                     .arg(userName, password));
  ASSERT_TRUE(page->waitFor(
      QStringLiteral("document.getElementById('connection-state').textContent === 'online'") +
      (roomId != 0 ? QStringLiteral(" && document.querySelector('.room.selected') !== null")
                   : QString())));
}

// Creates the session straight on the server, without the login form. The cookie goes to the
// context of `m_page`, not to isolated pages, and its path limits it to API requests.
void ChromiumFixture::setSessionCookie(qint64 userId) {
  UserSession *session = createUserSession(userId, ClientType::Web);
  m_page->setCookie({{QStringLiteral("name"), QStringLiteral("MorvekUserSessionId")},
                     {QStringLiteral("value"), QString::fromLatin1(session->userSessionId().toHex())},
                     {QStringLiteral("url"), clientUrl() + QStringLiteral("api/v1")},
                     {QStringLiteral("path"), QStringLiteral("/api/v1")},
                     {QStringLiteral("secure"), true},
                     {QStringLiteral("httpOnly"), true},
                     {QStringLiteral("sameSite"), QStringLiteral("Strict")}});
}

test_support::NativeTestClient *ChromiumFixture::bob() {
  if (!m_bob) {
    // Connected before the client sends anything, so that its handshake and login reach the
    // processor. The unique connection keeps a message from being handled twice if the two are
    // already connected.
    QObject::connect(server(), &MorvekServer::networkMessage, networkMessageProcessor(),
                     &NetworkMessageProcessor::onNetworkMessage, Qt::UniqueConnection);
    m_bob = std::make_unique<test_support::NativeTestClient>();
    // EXPECT rather than ASSERT, since ASSERT returns without a value and this method has to
    // return a pointer.
    EXPECT_TRUE(m_bob->connectToServer(server()->listenerEndpoint().port()));
    EXPECT_TRUE(m_bob->handshake());
    const auto login = m_bob->logIn(QStringLiteral("bob"), QStringLiteral("bob-secret"));
    EXPECT_TRUE(login && login->status() == LoginResponseStatus::Success);
  }
  return m_bob.get();
}

// Returns once the server has answered, so messages sent one after another are created in that
// order. Without an answer the result is -1 and the test has failed.
qint64 ChromiumFixture::sendAsBob(const QString &text, qint64 roomId, TextMarkupType markup) {
  const auto sent = bob()->sendAndWaitForResponse(client_server_protocol::CreateTextMessageRequest(
      bob()->nextRequestId(), roomId, 0, TextMessageType::Regular, markup, text, QByteArray()));
  EXPECT_TRUE(sent);
  if (!sent) {
    return -1;
  }
  EXPECT_FALSE(sent->error().isError()) << sent->toString().toStdString();
  return static_cast<const client_server_protocol::CreateTextMessageResponse &>(*sent)
      .createdTextMessageId();
}

// Reads the engine directly, so the count is the server's own state, whatever the page shows.
int ChromiumFixture::messageCount(qint64 roomId) {
  return engine()->textMessageEngine()->textMessageIdToLastModifiedByRoomId(roomId).size();
}

}  // namespace web_api_test
