#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>

#include "Engine.h"
#include "FileUtil.h"
#include "InitialDataFiller.h"
#include "LogCapture.h"
#include "NativeTestClient.h"
#include "TextMessageEngine.h"
#include "TextMessageProperties.h"
#include "UserEngine.h"
#include "ScriptProcess.h"
#include "WebApiTestSupport.h"
#include "impl/WebSocketServer.h"
#include "text_message/create/CreateTextMessageRequest.h"
#include "text_message/create/CreateTextMessageResponse.h"

namespace {

using test_support::LogCapture;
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
  // Lays the page out as a phone's screen (or a desktop's) of that size.
  void setViewport(int width, int height, bool mobile) {
    run({{QStringLiteral("cmd"), QStringLiteral("viewport")},
         {QStringLiteral("width"), width},
         {QStringLiteral("height"), height},
         {QStringLiteral("mobile"), mobile}});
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
    addData();
    ASSERT_TRUE(m_profile.isValid());
    m_browser = std::make_unique<HeadlessChromium>(m_chromium, m_profile.path());
    ASSERT_NE(m_browser->devToolsPort(), 0) << "chromium did not open its DevTools port";
    m_page = std::make_unique<Page>(m_browser->devToolsPort());
  }

  // Alice and bob share rooms 10 and 11.
  virtual void addData() {
    addAliceAndBob({10, 11});
  }

  void TearDown() override {
    m_bob.reset();
    m_page.reset();
    m_browser.reset();
    if (!m_chromium.isEmpty()) {
      WebApiFixture::TearDown();
    }
  }

  QString clientUrl() const {
    return QStringLiteral("https://127.0.0.1:%1/").arg(server()->listenerEndpoint().port());
  }

  // The routes the page calls before it can show messages that answer 500: a broken web API
  // fails the browser tests instead of passing them unseen.
  QStringList failingRoutes(qint64 roomId) {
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
        {QStringLiteral("/api/v1/rooms/%1/messages").arg(roomId), alice},
    };
    QStringList failing;
    for (const auto &probe : probes) {
      const web_api_test::CurlAnswer answer = curl(probe.path, probe.arguments);
      if (answer.status == 500) {
        failing.append(probe.path + QStringLiteral(": ") + QString::fromUtf8(answer.body));
      }
    }
    return failing;
  }

  // Through the login form; the page then shows a chosen room with its channel open.
  // The probes ask for the messages of `roomId`, which must be one of alice's.
  void logIn(const QString &userName, const QString &password, qint64 roomId = 10) {
    const QStringList failing = failingRoutes(roomId);
    ASSERT_TRUE(failing.isEmpty()) << "routes the page needs answer 500: "
                                   << failing.join(QStringLiteral("; ")).toStdString();
    ASSERT_TRUE(m_page->navigate(clientUrl()));
    ASSERT_TRUE(m_page->waitFor(QStringLiteral("!document.getElementById('login-page').hidden")));
    m_page->evaluate(QStringLiteral("document.getElementById('user-name').value = '%1';"
                                    "document.getElementById('password').value = '%2';"
                                    "document.getElementById('login-form').requestSubmit(); true")
                         .arg(userName, password));
    ASSERT_TRUE(m_page->waitFor(QStringLiteral(
        "document.querySelector('.room.selected') !== null && "
        "document.getElementById('connection-state').textContent === 'online'")));
  }

  // The session cookie of a new web session of the user, as the login sets it.
  void setSessionCookie(qint64 userId) {
    UserSession *session = createUserSession(userId, ClientType::Web);
    m_page->setCookie(
        {{QStringLiteral("name"), QStringLiteral("MorvekUserSessionId")},
         {QStringLiteral("value"), QString::fromLatin1(session->userSessionId().toHex())},
         {QStringLiteral("url"), clientUrl() + QStringLiteral("api/v1")},
         {QStringLiteral("path"), QStringLiteral("/api/v1")},
         {QStringLiteral("secure"), true},
         {QStringLiteral("httpOnly"), true},
         {QStringLiteral("sameSite"), QStringLiteral("Strict")}});
  }

  // Through a native client logged in as bob (one for the test).
  void sendAsBob(const QString &text, qint64 roomId = 10,
                 TextMarkupType markup = TextMarkupType::TextPlain) {
    if (!m_bob) {
      QObject::connect(server(), &MorvekServer::networkMessage, networkMessageProcessor(),
                       &NetworkMessageProcessor::onNetworkMessage, Qt::UniqueConnection);
      m_bob = std::make_unique<test_support::NativeTestClient>();
      ASSERT_TRUE(m_bob->connectToServer(server()->listenerEndpoint().port()));
      ASSERT_TRUE(m_bob->handshake());
      const auto login = m_bob->logIn(QStringLiteral("bob"), QStringLiteral("bob-secret"));
      ASSERT_TRUE(login && login->status() == LoginResponseStatus::Success);
    }
    const auto sent =
        m_bob->sendAndWaitForResponse(client_server_protocol::CreateTextMessageRequest(
            m_bob->nextRequestId(), roomId, 0, TextMessageType::Regular, markup, text,
            QByteArray()));
    ASSERT_TRUE(sent);
    ASSERT_FALSE(sent->error().isError()) << sent->toString().toStdString();
  }

  int messageCount(qint64 roomId) {
    return engine()->textMessageEngine()->textMessageIdToLastModifiedByRoomId(roomId).size();
  }

  QString m_chromium;
  QTemporaryDir m_profile;
  std::unique_ptr<HeadlessChromium> m_browser;
  std::unique_ptr<Page> m_page;
  std::unique_ptr<test_support::NativeTestClient> m_bob;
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
  setSessionCookie(1);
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
  logIn(QStringLiteral("alice"), QStringLiteral("alice-secret"));
  // The room is listed and chosen, and the event channel is open.
  ASSERT_TRUE(m_page->waitFor(
      QStringLiteral("document.querySelector('.room.selected[data-room-id=\"10\"]') !== null")));

  sendAsBob(QStringLiteral("Hello <b>from</b> the native client"));

  EXPECT_TRUE(m_page->waitFor(QStringLiteral(
      "Array.from(document.querySelectorAll('#messages .message .text')).some("
      "e => e.textContent === 'Hello <b>from</b> the native client')")));
  m_page->screenshot(QStringLiteral("web_client_message.png"));
  EXPECT_EQ(m_page->exceptions(), QStringList());
}


// A page of the same site that is another origin (the same host, another port): the browser
// adds the SameSite=Strict cookie to its requests, and the server must refuse them.
TEST_F(ChromiumWebClientTest, APageOfAnotherOriginOfTheSameSiteCannotPostOrOpenTheChannel) {
  QTemporaryDir keys;
  ASSERT_TRUE(keys.isValid());
  const SslCertificate &certificate = morvek_server_core_test::sharedSelfSignedCertificate();
  const QString certificatePath = keys.filePath(QStringLiteral("certificate.pem"));
  const QString keyPath = keys.filePath(QStringLiteral("key.pem"));
  ASSERT_TRUE(FileUtil::writeAll(certificatePath, certificate.certificate().toPem()));
  ASSERT_TRUE(FileUtil::writeAll(keyPath, certificate.privateKey().toPem()));
  ScriptProcess otherOrigin(QStringLiteral("/usr/bin/python3"),
                            {web_api_test::testScriptPath(QStringLiteral("origin_page_server.py")),
                             certificatePath, keyPath});
  const int otherPort = otherOrigin.waitForLine([](const QByteArray &) { return true; }).toInt();
  ASSERT_NE(otherPort, 0) << otherOrigin.errorOutput().constData();
  const QString otherUrl = QStringLiteral("https://127.0.0.1:%1/").arg(otherPort);
  setSessionCookie(1);
  const int before = messageCount(10);

  // A simple request (text/plain, no preflight), which the JSON parser takes all the same.
  const QString forgedPost = QStringLiteral(
      "fetch('%1api/v1/rooms/10/messages', {method: 'POST', mode: 'no-cors', "
      "credentials: 'include', headers: {'Content-Type': 'text/plain'}, "
      "body: JSON.stringify({content: 'forged'})}).then(() => 'sent', e => String(e))");
  const QString openChannel = QStringLiteral(
      "new Promise(done => { var frames = 0;"
      "  var socket = new WebSocket('wss://127.0.0.1:%1/api/v1/events');"
      "  socket.onmessage = () => { frames++; };"
      "  socket.onclose = close => done(close.code + ' ' + frames); })");
  const QString serverPort = QString::number(server()->listenerEndpoint().port());

  ASSERT_TRUE(m_page->navigate(otherUrl));
  {
    LogCapture log;
    EXPECT_EQ(m_page->evaluate(forgedPost.arg(clientUrl())), QJsonValue(QStringLiteral("sent")));
    // The line shows that the cookie came along and that the origin stopped it.
    EXPECT_TRUE(log.contains(QtWarningMsg,
                             QStringLiteral("Refused a cross-origin POST /api/v1/rooms/10/messages "
                                            "with the session cookie from Origin https://"
                                            "127.0.0.1:%1")
                                 .arg(otherPort)))
        << log.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(m_page->evaluate(openChannel.arg(serverPort)), QJsonValue(QStringLiteral("1008 0")));
    EXPECT_TRUE(log.contains(QtWarningMsg,
                             QStringLiteral("Refused a cross-origin WebSocket upgrade from Origin "
                                            "https://127.0.0.1:%1")
                                 .arg(otherPort)));
  }
  EXPECT_EQ(messageCount(10), before);
  EXPECT_TRUE(processor()->webSocketServer()->connections().isEmpty());

  // The same calls from the server's own pages pass.
  ASSERT_TRUE(m_page->navigate(clientUrl()));
  EXPECT_EQ(m_page->evaluate(forgedPost.arg(clientUrl())), QJsonValue(QStringLiteral("sent")));
  EXPECT_TRUE(test_support::waitUntil([&] { return messageCount(10) == before + 1; }));
  m_page->evaluate(QStringLiteral("window.ownChannel = new WebSocket('wss://127.0.0.1:%1/api/v1/"
                                  "events'); ownChannel.onopen = () => { window.ownOpen = true; };"
                                  " true")
                       .arg(serverPort));
  EXPECT_TRUE(m_page->waitFor(QStringLiteral("window.ownOpen === true")));
  EXPECT_EQ(m_page->exceptions(), QStringList());
}

TEST_F(ChromiumWebClientTest, HostileMarkupInAMessageRunsNothingAndShowsAsText) {
  logIn(QStringLiteral("alice"), QStringLiteral("alice-secret"));
  // Every payload calls console.log, which now counts.
  m_page->evaluate(QStringLiteral(
      "window.calls = []; var log = console.log;"
      "console.log = function () { calls.push(Array.from(arguments).join(' '));"
      "  log.apply(console, arguments); };"
      "window.alert = function () { calls.push('alert'); }; true"));
  const QString payloads[] = {
      QStringLiteral("<img src=x onerror=\"console.log('img')\">"),
      QStringLiteral("<a href=\"javascript:console.log('link')\">click me</a>"),
      QStringLiteral("<a href=\" JaVaScRiPt:console.log('link2')\">me too</a> and "
                     "<a href=\"data:text/html,<script>console.log(1)</script>\">data</a>"),
      QStringLiteral("<script>console.log('script')</script>after the script"),
      QStringLiteral("<b onclick=\"console.log('click')\" style=\"color:red\">bold</b>"
                     "<svg><a href=\"javascript:console.log('svg')\"><text>svg</text></a></svg>"
                     "<iframe srcdoc=\"<script>parent.console.log('frame')</script>\"></iframe>"
                     "<style>body { display: none }</style>"
                     "<form action=\"javascript:console.log('form')\"><button>go</button></form>"),
      QStringLiteral("<p>fine <a href=\"https://example.test/x\" onclick=\"console.log('a')\">"
                     "link</a> <a href=\"mailto:team@example.test\">mail</a></p>"),
  };
  for (const QString &payload : payloads) {
    sendAsBob(payload, 10, TextMarkupType::TextHtml);
  }
  ASSERT_TRUE(m_page->waitFor(
      QStringLiteral("document.querySelectorAll('#messages .message .text.html').length === %1")
          .arg(std::size(payloads))));
  // Clicking every element that is not a link runs no handler either.
  m_page->evaluate(QStringLiteral(
      "document.querySelectorAll('#messages .text *').forEach(e => {"
      "  if (!e.hasAttribute('href')) e.click(); }); true"));
  EXPECT_EQ(m_page->evaluate(QStringLiteral("calls.join(',')")), QJsonValue(QString()));
  // Only allowed elements were made, without attributes but a link's own three.
  EXPECT_EQ(m_page->evaluate(QStringLiteral(
                "Array.from(document.querySelectorAll('#messages .text *')).filter(e => "
                "  !['p','b','span','a'].includes(e.localName) || "
                "  e.namespaceURI !== 'http://www.w3.org/1999/xhtml' || "
                "  Array.from(e.attributes).some(a => e.localName !== 'a' || "
                "    !['href','target','rel'].includes(a.name))).map(e => e.outerHTML).join()")),
            QJsonValue(QString()));
  EXPECT_EQ(m_page->evaluate(QStringLiteral(
                "Array.from(document.querySelectorAll('#messages .text a')).map(a => "
                "  a.protocol + ' ' + a.rel + ' ' + a.target).join(', ')")),
            QJsonValue(QStringLiteral("https: noopener noreferrer _blank, "
                                      "mailto: noopener noreferrer _blank")));
  // The refused parts read as text; the links of other schemes as their words.
  const QJsonValue texts = m_page->evaluate(QStringLiteral(
      "Array.from(document.querySelectorAll('#messages .text.html')).map(e => e.textContent)"));
  const QStringList shown = texts.toVariant().toStringList();
  ASSERT_EQ(shown.size(), 6);
  EXPECT_EQ(shown[0], QStringLiteral("<img src=\"x\" onerror=\"console.log('img')\">"));
  EXPECT_EQ(shown[1], QStringLiteral("click me"));
  EXPECT_EQ(shown[2], QStringLiteral("me too and data"));
  EXPECT_EQ(shown[3], QStringLiteral("<script>console.log('script')</script>after the script"));
  EXPECT_TRUE(shown[4].startsWith(QStringLiteral("bold<svg>"))) << shown[4].toStdString();
  EXPECT_TRUE(shown[4].contains(QStringLiteral("<style>body { display: none }</style>")));
  EXPECT_EQ(shown[5], QStringLiteral("fine link mail"));
  EXPECT_EQ(m_page->evaluate(QStringLiteral("getComputedStyle(document.body).display")),
            QJsonValue(QStringLiteral("block")));
  EXPECT_EQ(m_page->evaluate(QStringLiteral("calls.join(',')")), QJsonValue(QString()));
  EXPECT_EQ(m_page->exceptions(), QStringList());
}

TEST_F(ChromiumWebClientTest, TheOpenRoomsBadgeStaysZeroWhileMessagesArrive) {
  logIn(QStringLiteral("alice"), QStringLiteral("alice-secret"));
  ASSERT_TRUE(m_page->waitFor(
      QStringLiteral("document.querySelector('.room.selected[data-room-id=\"10\"]') !== null")));
  const QString badge =
      QStringLiteral("document.querySelector('.room[data-room-id=\"%1\"] .unread').textContent");
  const QString unreadOnServer = QStringLiteral(
      "MorvekApi.rooms().then(a => a.rooms.find(r => r.roomId === %1).unreadMessageCount)");
  for (int i = 1; i <= 3; ++i) {
    sendAsBob(QStringLiteral("news %1").arg(i));
    ASSERT_TRUE(m_page->waitFor(QStringLiteral(
        "Array.from(document.querySelectorAll('#messages .text')).some(e => e.textContent === "
        "'news %1')")
                                    .arg(i)));
    EXPECT_EQ(m_page->evaluate(badge.arg(10)), QJsonValue(QString()));
  }
  // The other room counts what it is sent; the open one was marked read on the server.
  sendAsBob(QStringLiteral("elsewhere"), 11);
  EXPECT_TRUE(m_page->waitFor(badge.arg(11) + QStringLiteral(" === '1'")));
  EXPECT_TRUE(m_page->waitFor(unreadOnServer.arg(10) + QStringLiteral(".then(n => n === 0)")));
  EXPECT_EQ(m_page->evaluate(badge.arg(10)), QJsonValue(QString()));
  // Going to the other room reads it, and leaves the first at 0.
  m_page->evaluate(
      QStringLiteral("document.querySelector('.room[data-room-id=\"11\"]').click(); true"));
  EXPECT_TRUE(m_page->waitFor(unreadOnServer.arg(11) + QStringLiteral(".then(n => n === 0)")));
  EXPECT_EQ(m_page->evaluate(badge.arg(10)), QJsonValue(QString()));
  EXPECT_EQ(m_page->evaluate(badge.arg(11)), QJsonValue(QString()));
  EXPECT_EQ(m_page->exceptions(), QStringList());
}

// The data of a server's first start, alice's password known.
class FirstStartChromiumTest : public ChromiumWebClientTest {
 protected:
  void addData() override {
    InitialDataSettings settings;
    settings.m_alicePassword = QStringLiteral("alice-secret");
    InitialDataFiller(engine(), false, settings).fill();
  }

  // The buttons that show, each with what of it lies outside the viewport; empty when all fit.
  std::string buttonsOutsideTheViewport() {
    return m_page
        ->evaluate(QStringLiteral(
            "Array.from(document.querySelectorAll('button')).filter(b => b.getClientRects().length)"
            ".map(b => [b.textContent, b.getBoundingClientRect()]).filter(([, r]) => "
            "  r.left < 0 || r.top < 0 || r.right > innerWidth || r.bottom > innerHeight)"
            ".map(([t, r]) => t + ' ' + JSON.stringify(r)).join('; ')"))
        .toString()
        .toStdString();
  }
  // Boxes whose content is wider than they are, or that reach past the viewport.
  std::string overflowingBoxes() {
    return m_page
        ->evaluate(QStringLiteral(
            "Array.from(document.querySelectorAll('body *')).filter(e => e.getClientRects()"
            ".length && e.localName !== 'script').filter(e => {"
            "  var r = e.getBoundingClientRect();"
            "  return (e.clientWidth > 0 && e.scrollWidth > e.clientWidth + 1) || "
            "    r.right > innerWidth + 0.5 || r.left < -0.5; })"
            ".map(e => e.localName + '#' + e.id + '.' + e.className + ' ' + e.scrollWidth + '/' + "
            "  e.clientWidth).concat(document.documentElement.scrollWidth > innerWidth ? "
            "  ['the page ' + document.documentElement.scrollWidth] : []).join('; ')"))
        .toString()
        .toStdString();
  }
};

TEST_F(FirstStartChromiumTest, TheGreetingRendersAsAHeadingAndAListAndFitsAPhone) {
  qint64 welcomeRoomId = 0;
  const QJsonArray rooms =
      curl(QStringLiteral("/api/v1/rooms"),
           {QStringLiteral("-H"),
            QStringLiteral("Authorization: ") +
                web_api_test::basicAuthorization(QStringLiteral("alice"),
                                                 QStringLiteral("alice-secret"))})
          .json()
          .value(QStringLiteral("rooms"))
          .toArray();
  for (const QJsonValue &room : rooms) {
    if (room[QStringLiteral("displayName")].toString() == QStringLiteral("Welcome!")) {
      welcomeRoomId = room[QStringLiteral("roomId")].toInteger();
    }
  }
  ASSERT_NE(welcomeRoomId, 0);
  logIn(QStringLiteral("alice"), QStringLiteral("alice-secret"), welcomeRoomId);
  // A long word and a long code line in the greeting room too, which must wrap.
  const qint64 bobId = engine()->userEngine()->userByUserName(QStringLiteral("bob")).userId();
  engine()->textMessageEngine()->createTextMessage(
      bobId, welcomeRoomId, 0, TextMessageType::Regular, TextMarkupType::TextHtml,
      QStringLiteral("<p>See https://morvek.example/") + QString(120, QLatin1Char('a')) +
          QStringLiteral("</p><pre>const line = '") + QString(150, QLatin1Char('b')) +
          QStringLiteral("';</pre>"),
      TextMessageProperties());
  m_page->evaluate(QStringLiteral("document.querySelector('.room[data-room-id=\"%1\"]').click();"
                                  " true")
                       .arg(welcomeRoomId));
  ASSERT_TRUE(m_page->waitFor(
      QStringLiteral("document.querySelectorAll('#messages .text.html').length === 2")));

  const QString greeting = QStringLiteral("document.querySelector('#messages .text.html')");
  EXPECT_EQ(m_page->evaluate(greeting + QStringLiteral(".querySelector('h2').textContent")),
            QJsonValue(QString::fromUtf8("Welcome to Morvek Messenger!\U0001F44B")));
  EXPECT_EQ(m_page->evaluate(greeting + QStringLiteral(".querySelectorAll('ul > li').length")),
            QJsonValue(5));
  EXPECT_EQ(m_page->evaluate(greeting + QStringLiteral(".textContent.includes('<')")),
            QJsonValue(false));
  EXPECT_EQ(m_page->evaluate(greeting + QStringLiteral(
                                            ".querySelector('li a').getAttribute('href') + ' ' + "
                                            "document.querySelector('li a').rel")),
            QJsonValue(QStringLiteral("https://morvek.example/getting-started noopener noreferrer")));
  EXPECT_EQ(overflowingBoxes(), "");
  m_page->screenshot(QStringLiteral("web_client_greeting_1280x800.png"));

  m_page->setViewport(390, 844, true);
  EXPECT_TRUE(m_page->waitFor(QStringLiteral("innerWidth === 390")));
  EXPECT_EQ(buttonsOutsideTheViewport(), "");
  EXPECT_EQ(overflowingBoxes(), "");
  EXPECT_EQ(m_page->evaluate(QStringLiteral("document.getElementById('rooms-nav')"
                                            ".getClientRects().length")),
            QJsonValue(0));
  m_page->screenshot(QStringLiteral("web_client_greeting_390x844.png"));

  // The room list opens from the header and closes once a room is chosen.
  m_page->evaluate(QStringLiteral("document.getElementById('rooms-button').click(); true"));
  EXPECT_TRUE(m_page->waitFor(QStringLiteral(
      "document.querySelectorAll('#rooms .room').length === 2 && Array.from("
      "document.querySelectorAll('#rooms .room')).every(e => { var r = "
      "e.getBoundingClientRect(); return r.width > 0 && r.right <= innerWidth; })")));
  EXPECT_EQ(buttonsOutsideTheViewport(), "");
  EXPECT_EQ(overflowingBoxes(), "");
  m_page->screenshot(QStringLiteral("web_client_rooms_390x844.png"));
  m_page->evaluate(QStringLiteral("document.querySelector('.room:not(.selected)').click(); true"));
  EXPECT_TRUE(m_page->waitFor(QStringLiteral(
      "document.getElementById('rooms-nav').getClientRects().length === 0")));

  // The narrowest screen the client is made for.
  m_page->setViewport(360, 740, true);
  EXPECT_TRUE(m_page->waitFor(QStringLiteral("innerWidth === 360")));
  EXPECT_EQ(buttonsOutsideTheViewport(), "");
  EXPECT_EQ(overflowingBoxes(), "");

  // The login page fits as well.
  m_page->evaluate(QStringLiteral("document.getElementById('logout-button').click(); true"));
  ASSERT_TRUE(m_page->waitFor(QStringLiteral("!document.getElementById('login-page').hidden")));
  EXPECT_EQ(buttonsOutsideTheViewport(), "");
  EXPECT_EQ(overflowingBoxes(), "");
  EXPECT_EQ(m_page->exceptions(), QStringList());
}

}  // namespace
