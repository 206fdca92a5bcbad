#include <gtest/gtest.h>

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>

#include "FileUtil.h"
#include "NativeTestClient.h"
#include "ScriptProcess.h"
#include "WebApiTestSupport.h"
#include "text_message/create/CreateTextMessageRequest.h"
#include "text_message/create/CreateTextMessageResponse.h"

namespace {

using web_api_test::ScriptProcess;

// Debian's chromium, headless, on a profile of its own; it may reach loopback only. Stopped
// when it goes.
class HeadlessChromium {
 public:
  explicit HeadlessChromium(const QString &program, const QString &profileDir) {
    // Its complaints about the missing system bus are noise here.
    m_process.setStandardOutputFile(QProcess::nullDevice());
    m_process.setStandardErrorFile(QProcess::nullDevice());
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
         QStringLiteral("--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1"),
         QStringLiteral("--window-size=1280,800"), QStringLiteral("about:blank")});
    // The browser names its DevTools port in this file of the profile once it listens.
    const QString portFile = profileDir + QStringLiteral("/DevToolsActivePort");
    test_support::waitUntil(
        [&] {
          QByteArray content;
          if (FileUtil::readAll(portFile, &content) && content.contains('\n')) {
            m_devToolsPort = content.left(content.indexOf('\n')).toInt();
          }
          return m_devToolsPort != 0 || m_process.state() == QProcess::NotRunning;
        },
        60000);
  }
  ~HeadlessChromium() {
    m_process.terminate();
    if (!m_process.waitForFinished(10000)) {
      m_process.kill();
      m_process.waitForFinished();
    }
  }

  int devToolsPort() const { return m_devToolsPort; }

 private:
  QProcess m_process;
  int m_devToolsPort = 0;
};

// Commands to the page through the DevTools protocol (scripts/cdp_driver.py).
class Page {
 public:
  explicit Page(int devToolsPort)
      : m_driver(QStringLiteral("/usr/bin/python3"),
                 {web_api_test::testScriptPath(QStringLiteral("cdp_driver.py")),
                  QString::number(devToolsPort)}) {}

  QJsonObject run(const QJsonObject &command) {
    m_driver.writeLine(QJsonDocument(command).toJson(QJsonDocument::Compact));
    const QByteArray line =
        m_driver.waitForLine([](const QByteArray &line) { return line.startsWith('{'); }, 120000);
    const QJsonObject answer = QJsonDocument::fromJson(line).object();
    EXPECT_TRUE(answer.value(QStringLiteral("ok")).toBool())
        << command.value(QStringLiteral("cmd")).toString().toStdString() << ": "
        << (line.isEmpty() ? m_driver.errorOutput() : line).constData();
    return answer;
  }
  bool navigate(const QString &url) {
    return run({{QStringLiteral("cmd"), QStringLiteral("navigate")},
                {QStringLiteral("url"), url}})
        .value(QStringLiteral("ok"))
        .toBool();
  }
  QJsonValue evaluate(const QString &expression) {
    return run({{QStringLiteral("cmd"), QStringLiteral("eval")},
                {QStringLiteral("expression"), expression}})
        .value(QStringLiteral("value"));
  }
  bool waitFor(const QString &expression) {
    return run({{QStringLiteral("cmd"), QStringLiteral("waitFor")},
                {QStringLiteral("expression"), expression},
                {QStringLiteral("limitMs"), 60000}})
        .value(QStringLiteral("ok"))
        .toBool();
  }
  // A PNG of the page, beside the test program's other output.
  void screenshot(const QString &name) {
    const QString path = QDir::current().absoluteFilePath(name);
    run({{QStringLiteral("cmd"), QStringLiteral("screenshot")}, {QStringLiteral("path"), path}});
    QByteArray png;
    EXPECT_TRUE(FileUtil::readAll(path, &png));
    EXPECT_TRUE(png.startsWith("\x89PNG")) << path.toStdString();
  }
  void setCookie(const QJsonObject &cookie) {
    run({{QStringLiteral("cmd"), QStringLiteral("setCookie")}, {QStringLiteral("cookie"), cookie}});
  }
  QStringList exceptions() {
    return evaluateList({{QStringLiteral("cmd"), QStringLiteral("exceptions")}});
  }

 private:
  QStringList evaluateList(const QJsonObject &command) {
    return run(command).value(QStringLiteral("value")).toVariant().toStringList();
  }

  ScriptProcess m_driver;
};

class ChromiumWebClientTest : public web_api_test::WebApiFixture {
 protected:
  void SetUp() override {
    m_chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    if (m_chromium.isEmpty()) {
      GTEST_SKIP() << "chromium is not installed (scripts/setup.sh installs it)";
    }
    WebApiFixture::SetUp();
    // Alice and bob share room 10.
    addUserWithPassword(1, QStringLiteral("alice"), QStringLiteral("alice-secret"));
    addUserWithPassword(2, QStringLiteral("bob"), QStringLiteral("bob-secret"));
    addRoom(10);
    addMember(1, 10);
    addMember(2, 10);
    ASSERT_TRUE(m_profile.isValid());
    m_browser = std::make_unique<HeadlessChromium>(m_chromium, m_profile.path());
    ASSERT_NE(m_browser->devToolsPort(), 0) << "chromium did not open its DevTools port";
    m_page = std::make_unique<Page>(m_browser->devToolsPort());
  }

  void TearDown() override {
    m_page.reset();
    m_browser.reset();
    if (!m_chromium.isEmpty()) {
      WebApiFixture::TearDown();
    }
  }

  QString clientUrl() const {
    return QStringLiteral("https://127.0.0.1:%1/").arg(server()->listenerEndpoint().port());
  }

  // The routes the page calls before it can show messages, among those this tree does not
  // build yet (they answer "Cannot create Request for " and their path).
  QStringList unbuiltRoutes() {
    const QStringList json{QStringLiteral("-H"), QStringLiteral("Content-Type: application/json")};
    const QStringList alice{QStringLiteral("-H"),
                            QStringLiteral("Authorization: ") +
                                web_api_test::basicAuthorization(QStringLiteral("alice"),
                                                                 QStringLiteral("alice-secret"))};
    const struct {
      QString path;
      QStringList arguments;
    } probes[] = {
        {QStringLiteral("/api/v1/login"),
         json + QStringList{QStringLiteral("-d"), QStringLiteral("{\"userName\": \"nobody\"}")}},
        {QStringLiteral("/api/v1/status"), alice},
        {QStringLiteral("/api/v1/rooms"), alice},
        {QStringLiteral("/api/v1/users"), alice},
        {QStringLiteral("/api/v1/rooms/10/messages"), alice},
    };
    QStringList unbuilt;
    for (const auto &probe : probes) {
      const web_api_test::CurlAnswer answer = curl(probe.path, probe.arguments);
      if (answer.status == 500) {
        unbuilt.append(probe.path);
      }
    }
    return unbuilt;
  }

  // Through a native client logged in as bob, into room 10.
  void sendAsBob(const QString &text) {
    QObject::connect(server(), &MorvekServer::networkMessage, networkMessageProcessor(),
                     &NetworkMessageProcessor::onNetworkMessage, Qt::UniqueConnection);
    test_support::NativeTestClient bob;
    ASSERT_TRUE(bob.connectToServer(server()->listenerEndpoint().port()));
    ASSERT_TRUE(bob.handshake());
    const auto login = bob.logIn(QStringLiteral("bob"), QStringLiteral("bob-secret"));
    ASSERT_TRUE(login && login->status() == LoginResponseStatus::Success);
    const auto sent = bob.sendAndWaitForResponse(client_server_protocol::CreateTextMessageRequest(
        bob.nextRequestId(), 10, 0, TextMessageType::Regular, TextMarkupType::TextPlain, text,
        QByteArray()));
    ASSERT_TRUE(sent);
    ASSERT_FALSE(sent->error().isError()) << sent->toString().toStdString();
  }

  QString m_chromium;
  QTemporaryDir m_profile;
  std::unique_ptr<HeadlessChromium> m_browser;
  std::unique_ptr<Page> m_page;
};

TEST_F(ChromiumWebClientTest, TheClientLoadsOverHttpsAndItsEventChannelReceivesANativeMessage) {
  ASSERT_TRUE(m_page->navigate(clientUrl()));
  // Classic scripts and a stylesheet without a Content-Type are all taken.
  EXPECT_TRUE(m_page->waitFor(QStringLiteral(
      "typeof MorvekApi === 'object' && typeof MorvekEvents === 'object' && "
      "!document.getElementById('login-page').hidden")));
  EXPECT_EQ(m_page->evaluate(QStringLiteral(
                "getComputedStyle(document.getElementById('login-form')).display")),
            QJsonValue(QStringLiteral("flex")));
  m_page->screenshot(QStringLiteral("web_client_login.png"));

  // The cookie as the login sets it, for a web session of alice: the page's own channel opens
  // on wss with it and hears of bob's message.
  UserSession *session = createUserSession(1, ClientType::Web);
  m_page->setCookie({{QStringLiteral("name"), QStringLiteral("MorvekUserSessionId")},
                     {QStringLiteral("value"), QString::fromLatin1(session->userSessionId().toHex())},
                     {QStringLiteral("url"), clientUrl() + QStringLiteral("api/v1")},
                     {QStringLiteral("path"), QStringLiteral("/api/v1")},
                     {QStringLiteral("secure"), true},
                     {QStringLiteral("httpOnly"), true},
                     {QStringLiteral("sameSite"), QStringLiteral("Strict")}});
  m_page->evaluate(QStringLiteral(
      "window.heard = [];"
      "window.channel = new MorvekEvents.EventChannel({"
      "  onEvent: function (type, data) { heard.push([type, data]); },"
      "  onState: function (isOpen) { window.channelOpen = isOpen; },"
      "  onRefused: function () { window.channelRefused = true; }});"
      "channel.start(); true"));
  ASSERT_TRUE(m_page->waitFor(QStringLiteral("window.channelOpen === true")));
  sendAsBob(QStringLiteral("Hello over the channel"));
  EXPECT_TRUE(m_page->waitFor(QStringLiteral(
      "heard.some(e => e[0] === 'TextMessagesCreated' && "
      "e[1].messages[0].text === 'Hello over the channel')")));
  EXPECT_EQ(m_page->exceptions(), QStringList());
}

TEST_F(ChromiumWebClientTest, ALoggedInPageShowsAMessageThatANativeClientSends) {
  const QStringList unbuilt = unbuiltRoutes();
  if (!unbuilt.isEmpty()) {
    GTEST_SKIP() << "the page needs web API routes that answer 500 in this tree: "
                 << unbuilt.join(QStringLiteral(", ")).toStdString();
  }
  ASSERT_TRUE(m_page->navigate(clientUrl()));
  ASSERT_TRUE(m_page->waitFor(QStringLiteral("!document.getElementById('login-page').hidden")));
  m_page->evaluate(QStringLiteral(
      "document.getElementById('user-name').value = 'alice';"
      "document.getElementById('password').value = 'alice-secret';"
      "document.getElementById('login-form').requestSubmit(); true"));
  // The room is listed and chosen, and the event channel is open.
  ASSERT_TRUE(m_page->waitFor(QStringLiteral(
      "document.querySelector('.room.selected[data-room-id=\"10\"]') !== null && "
      "document.getElementById('connection-state').textContent === 'online'")));

  sendAsBob(QStringLiteral("Hello <b>from</b> the native client"));

  EXPECT_TRUE(m_page->waitFor(QStringLiteral(
      "Array.from(document.querySelectorAll('#messages .message .text')).some("
      "e => e.textContent === 'Hello <b>from</b> the native client')")));
  m_page->screenshot(QStringLiteral("web_client_message.png"));
  EXPECT_EQ(m_page->exceptions(), QStringList());
}

}  // namespace
