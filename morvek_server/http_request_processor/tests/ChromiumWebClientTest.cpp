/*
 * Drives the web client in a real browser and checks what the page shows against what the server
 * holds. A typical test logs alice in, lets bob send through a native connection or writes to the
 * engine, waits until the page has caught up and then reads the DOM. Page and server run in
 * separate processes, so a change is awaited with waitFor() before plain evaluate() calls compare
 * values. Helpers in the page live on `window`, where later evaluate() calls find them until the
 * next navigation clears them. Most tests end by asking for exceptions and problems, which catches
 * errors that no single check looked for.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include "ChromiumTestSupport.h"
#include "Engine.h"
#include "FileUtil.h"
#include "InitialDataFiller.h"
#include "LogCapture.h"
#include "TextMessageEngine.h"
#include "TextMessageProperties.h"
#include "UserEngine.h"
#include "impl/WebSocketServer.h"

namespace {

using test_support::LogCapture;
using web_api_test::ScriptProcess;

// Gives the suite its name and a base for the first-start fixture below. Deriving from it does not
// repeat its tests there, as TEST_F ties a test to the class it names.
class ChromiumWebClientTest : public web_api_test::ChromiumFixture {};

// Skips the login form: the page stays on the login screen while a channel built by hand runs on a
// session cookie, so the channel is tested apart from the rest of the client.
TEST_F(ChromiumWebClientTest, TheClientLoadsOverHttpsAndItsEventChannelReceivesANativeMessage) {
  ASSERT_TRUE(m_page->navigate(clientUrl()));
  // Classic scripts and a stylesheet without a Content-Type are all taken.
  EXPECT_TRUE(m_page->waitFor(QStringLiteral(
      "typeof MorvekApi === 'object' && typeof MorvekEvents === 'object' && "
      "!document.getElementById('login-page').hidden")));
  // A form is displayed as block by default, so flex proves that the stylesheet was loaded and
  // applied.
  EXPECT_EQ(m_page->evaluate(QStringLiteral(
                "getComputedStyle(document.getElementById('login-form')).display")),
            QJsonValue(QStringLiteral("flex")));
  m_page->screenshot(QStringLiteral("web_client_login.png"));

  // The cookie as the login sets it, for a web session of alice: the page's own channel opens
  // on wss with it and hears of bob's message.
  setSessionCookie(1);
  // The callbacks leave their results on `window` for the checks below. The closing `true` gives
  // the call a plain value to return.
  m_page->evaluate(QStringLiteral(
      "window.heard = [];"
      "window.channel = new MorvekEvents.EventChannel({"
      "  onEvent: function (type, data) { heard.push([type, data]); },"
      "  onState: function (isOpen) { window.channelOpen = isOpen; },"
      "  onRefused: function () { window.channelRefused = true; }});"
      "channel.start(); true"));
  // The channel has to be open before bob sends, or the message could be created while nobody is
  // listening.
  ASSERT_TRUE(m_page->waitFor(QStringLiteral("window.channelOpen === true")));
  sendAsBob(QStringLiteral("Hello over the channel"));
  // Other events may arrive as well, so any entry may match; the type is compared first because
  // only this event is known to carry `messages`.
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

  // Sent as plain text, so the tags must appear literally. Had the page parsed them, textContent
  // would read "Hello from the native client" and the wait would fail.
  sendAsBob(QStringLiteral("Hello <b>from</b> the native client"));

  EXPECT_TRUE(m_page->waitFor(QStringLiteral(
      "Array.from(document.querySelectorAll('#messages .message .text')).some("
      "e => e.textContent === 'Hello <b>from</b> the native client')")));
  m_page->screenshot(QStringLiteral("web_client_message.png"));

  // A reload keeps the session and asks nothing the server refuses.
  ASSERT_TRUE(m_page->navigate(clientUrl()));
  // The reload wiped the page's state, so the message can be here only if the page restored its
  // session from the cookie and fetched the room's messages again.
  EXPECT_TRUE(m_page->waitFor(QStringLiteral(
      "document.getElementById('connection-state').textContent === 'online' && "
      "Array.from(document.querySelectorAll('#messages .message .text')).some("
      "e => e.textContent === 'Hello <b>from</b> the native client')")));
  EXPECT_EQ(m_page->problems(), QStringList());
  EXPECT_EQ(m_page->exceptions(), QStringList());
}


// A page of the same site that is another origin (the same host, another port): the browser
// adds the SameSite=Strict cookie to its requests, and the server must refuse them.
TEST_F(ChromiumWebClientTest, APageOfAnotherOriginOfTheSameSiteCannotPostOrOpenTheChannel) {
  QTemporaryDir keys;
  ASSERT_TRUE(keys.isValid());
  // The other server is a Python process and takes its certificate and key as files, so both are
  // written out as PEM in a directory that vanishes with the test.
  const SslCertificate &certificate = morvek_server_core_test::sharedSelfSignedCertificate();
  const QString certificatePath = keys.filePath(QStringLiteral("certificate.pem"));
  const QString keyPath = keys.filePath(QStringLiteral("key.pem"));
  ASSERT_TRUE(FileUtil::writeAll(certificatePath, certificate.certificate().toPem()));
  ASSERT_TRUE(FileUtil::writeAll(keyPath, certificate.privateKey().toPem()));
  ScriptProcess otherOrigin(QStringLiteral("/usr/bin/python3"),
                            {web_api_test::testScriptPath(QStringLiteral("origin_page_server.py")),
                             certificatePath, keyPath});
  // The script's first line is its port. No line, or one that is not a number, converts to 0 and
  // stops the test with the script's error output.
  const int otherPort = otherOrigin.waitForLine([](const QByteArray &) { return true; }).toInt();
  ASSERT_NE(otherPort, 0) << otherOrigin.errorOutput().constData();
  const QString otherUrl = QStringLiteral("https://127.0.0.1:%1/").arg(otherPort);
  // Cookies are not separated by port, so this one, set for the server's address, also belongs to
  // requests that the other page makes to the server.
  setSessionCookie(1);
  const int before = messageCount(10);

  // A simple request (text/plain, no preflight), which the JSON parser takes all the same.
  const QString forgedPost = QStringLiteral(
      "fetch('%1api/v1/rooms/10/messages', {method: 'POST', mode: 'no-cors', "
      "credentials: 'include', headers: {'Content-Type': 'text/plain'}, "
      "body: JSON.stringify({content: 'forged'})}).then(() => 'sent', e => String(e))");
  // Settles when the socket closes, with the close code and the number of messages received before
  // that, such as "1008 0".
  const QString openChannel = QStringLiteral(
      "new Promise(done => { var frames = 0;"
      "  var socket = new WebSocket('wss://127.0.0.1:%1/api/v1/events');"
      "  socket.onmessage = () => { frames++; };"
      "  socket.onclose = close => done(close.code + ' ' + frames); })");
  const QString serverPort = QString::number(server()->listenerEndpoint().port());

  // Scripts given to evaluate() run with the origin of the page that is open, so this step is what
  // makes the calls below cross-origin.
  ASSERT_TRUE(m_page->navigate(otherUrl));
  {
    // Installed before the requests so that it sees their log lines, and gone before the permitted
    // calls further down.
    LogCapture log;
    // A no-cors fetch hides the status from the script and resolves for a refusal too. "sent"
    // therefore says that an answer came, not that the post was accepted; the log line and the
    // message count decide that.
    EXPECT_EQ(m_page->evaluate(forgedPost.arg(clientUrl())), QJsonValue(QStringLiteral("sent")));
    // The line shows that the cookie came along and that the origin stopped it.
    EXPECT_TRUE(log.contains(QtWarningMsg,
                             QStringLiteral("Refused a cross-origin POST /api/v1/rooms/10/messages "
                                            "with the session cookie from Origin https://"
                                            "127.0.0.1:%1")
                                 .arg(otherPort)))
        << log.texts().join(QLatin1Char('\n')).toStdString();
    // 1008 is the WebSocket close code for a policy violation. The 0 shows that no event reached
    // the foreign page before the close.
    EXPECT_EQ(m_page->evaluate(openChannel.arg(serverPort)), QJsonValue(QStringLiteral("1008 0")));
    EXPECT_TRUE(log.contains(QtWarningMsg,
                             QStringLiteral("Refused a cross-origin WebSocket upgrade from Origin "
                                            "https://127.0.0.1:%1")
                                 .arg(otherPort)));
  }
  // The log tells of a refusal; this tells that nothing was stored in spite of it.
  EXPECT_EQ(messageCount(10), before);
  EXPECT_TRUE(processor()->webSocketServer()->connections().isEmpty());

  // The same calls from the server's own pages pass.
  ASSERT_TRUE(m_page->navigate(clientUrl()));
  // The same script from the right origin is the counter-check: cookie, body and content type are
  // unchanged, so the origin alone explains the refusal above.
  EXPECT_EQ(m_page->evaluate(forgedPost.arg(clientUrl())), QJsonValue(QStringLiteral("sent")));
  EXPECT_TRUE(test_support::waitUntil([&] { return messageCount(10) == before + 1; }));
  // Kept on `window` so that the socket stays referenced and the next call can read whether it
  // opened.
  m_page->evaluate(QStringLiteral("window.ownChannel = new WebSocket('wss://127.0.0.1:%1/api/v1/"
                                  "events'); ownChannel.onopen = () => { window.ownOpen = true; };"
                                  " true")
                       .arg(serverPort));
  EXPECT_TRUE(m_page->waitFor(QStringLiteral("window.ownOpen === true")));
  EXPECT_EQ(m_page->exceptions(), QStringList());
}

// The payloads are sent as HTML, which the page has to filter itself before it shows them. Two
// things are checked: no script ran, and the allowed parts still look right.
TEST_F(ChromiumWebClientTest, HostileMarkupInAMessageRunsNothingAndShowsAsText) {
  logIn(QStringLiteral("alice"), QStringLiteral("alice-secret"));
  // Every payload calls console.log, which now counts.
  m_page->evaluate(QStringLiteral(
      "window.calls = []; var log = console.log;"
      "console.log = function () { calls.push(Array.from(arguments).join(' '));"
      "  log.apply(console, arguments); };"
      "window.alert = function () { calls.push('alert'); }; true"));
  // The order matters: the entry at index 0 is compared with `shown[0]` below, and so on. A new
  // payload also needs the expected size there raised.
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
  // Waits for all six messages, so that the checks below do not pass merely because a payload has
  // not been rendered yet.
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
  // Both links come from the last payload. The javascript: and data: links of the earlier ones
  // must be missing here, and the two kept links must open in a new tab without an opener or
  // referrer.
  EXPECT_EQ(m_page->evaluate(QStringLiteral(
                "Array.from(document.querySelectorAll('#messages .text a')).map(a => "
                "  a.protocol + ' ' + a.rel + ' ' + a.target).join(', ')")),
            QJsonValue(QStringLiteral("https: noopener noreferrer _blank, "
                                      "mailto: noopener noreferrer _blank")));
  // The refused parts read as text; the links of other schemes as their words.
  const QJsonValue texts = m_page->evaluate(QStringLiteral(
      "Array.from(document.querySelectorAll('#messages .text.html')).map(e => e.textContent)"));
  const QStringList shown = texts.toVariant().toStringList();
  // Fatal, because the lines below index the list up to 5.
  ASSERT_EQ(shown.size(), 6);
  // The payload had `src=x` without quotes. The quotes here show that the text is written out from
  // the parsed element rather than copied from the message.
  EXPECT_EQ(shown[0], QStringLiteral("<img src=\"x\" onerror=\"console.log('img')\">"));
  EXPECT_EQ(shown[1], QStringLiteral("click me"));
  // Leading space and mixed case in " JaVaScRiPt:" must not get the link past the check of its
  // scheme; of both links just the words remain.
  EXPECT_EQ(shown[2], QStringLiteral("me too and data"));
  EXPECT_EQ(shown[3], QStringLiteral("<script>console.log('script')</script>after the script"));
  // The allowed b element shows its word and has lost its handler and style; the svg after it is
  // refused and appears as source text.
  EXPECT_TRUE(shown[4].startsWith(QStringLiteral("bold<svg>"))) << shown[4].toStdString();
  EXPECT_TRUE(shown[4].contains(QStringLiteral("<style>body { display: none }</style>")));
  EXPECT_EQ(shown[5], QStringLiteral("fine link mail"));
  // Had the style element of the fifth payload taken effect, the body's display would be none.
  EXPECT_EQ(m_page->evaluate(QStringLiteral("getComputedStyle(document.body).display")),
            QJsonValue(QStringLiteral("block")));
  // Asked a second time because image errors and frame scripts run asynchronously and might have
  // come after the first look.
  EXPECT_EQ(m_page->evaluate(QStringLiteral("calls.join(',')")), QJsonValue(QString()));
  EXPECT_EQ(m_page->problems(), QStringList());
  EXPECT_EQ(m_page->exceptions(), QStringList());
}

TEST_F(ChromiumWebClientTest, TheOpenRoomsBadgeStaysZeroWhileMessagesArrive) {
  logIn(QStringLiteral("alice"), QStringLiteral("alice-secret"));
  ASSERT_TRUE(m_page->waitFor(
      QStringLiteral("document.querySelector('.room.selected[data-room-id=\"10\"]') !== null")));
  // `%1` takes the room id. The badge of a room with nothing unread is an empty text, not "0".
  const QString badge =
      QStringLiteral("document.querySelector('.room[data-room-id=\"%1\"] .unread').textContent");
  // Gives a promise, so a comparison has to go into a then(); comparing the promise itself with 0
  // would be false whatever the count is.
  const QString unreadOnServer = QStringLiteral(
      "MorvekApi.rooms().then(a => a.rooms.find(r => r.roomId === %1).unreadMessageCount)");
  for (int i = 1; i <= 3; ++i) {
    sendAsBob(QStringLiteral("news %1").arg(i));
    // The message must be on the page before the badge is read, or the badge would be empty simply
    // because nothing had arrived.
    ASSERT_TRUE(m_page->waitFor(QStringLiteral(
        "Array.from(document.querySelectorAll('#messages .text')).some(e => e.textContent === "
        "'news %1')")
                                    .arg(i)));
    EXPECT_EQ(m_page->evaluate(badge.arg(10)), QJsonValue(QString()));
  }
  // The other room counts what it is sent; the open one was marked read on the server.
  sendAsBob(QStringLiteral("elsewhere"), 11);
  EXPECT_TRUE(m_page->waitFor(badge.arg(11) + QStringLiteral(" === '1'")));
  // Polled, since the page tells the server about the reading in a request of its own that may
  // still be under way when the message shows.
  EXPECT_TRUE(m_page->waitFor(unreadOnServer.arg(10) + QStringLiteral(".then(n => n === 0)")));
  EXPECT_EQ(m_page->evaluate(badge.arg(10)), QJsonValue(QString()));
  // Going to the other room reads it, and leaves the first at 0.
  m_page->evaluate(
      QStringLiteral("document.querySelector('.room[data-room-id=\"11\"]').click(); true"));
  // Room 11 went from one unread message to none by being opened; the badges are read after the
  // server has confirmed it.
  EXPECT_TRUE(m_page->waitFor(unreadOnServer.arg(11) + QStringLiteral(".then(n => n === 0)")));
  EXPECT_EQ(m_page->evaluate(badge.arg(10)), QJsonValue(QString()));
  EXPECT_EQ(m_page->evaluate(badge.arg(11)), QJsonValue(QString()));
  EXPECT_EQ(m_page->problems(), QStringList());
  EXPECT_EQ(m_page->exceptions(), QStringList());
}

// The data of a server's first start, alice's password known.
class FirstStartChromiumTest : public ChromiumWebClientTest {
 protected:
  // Replaces the rooms 10 and 11 of the base, so tests on this fixture look their room up instead
  // of relying on those ids. The password has to match the one given to logIn().
  void addData() override {
    InitialDataSettings settings;
    settings.m_alicePassword = QStringLiteral("alice-secret");
    InitialDataFiller(engine(), false, settings).fill();
  }

  // The buttons that show, each with what of it lies outside the viewport; empty when all fit.
  std::string buttonsOutsideTheViewport() {
    // Elements that are not rendered have no client rects and are left out. The result is text, so
    // a failed comparison with "" names the offending buttons with their positions.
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
    // The slack absorbs rounding: at a clientWidth of 300 a scrollWidth of 301 passes and 302 is
    // reported. A box that scrolls sideways counts as too wide as well, so long lines have to
    // wrap. Inline elements have a clientWidth of 0 and are checked against the viewport alone.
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

// Walks one page through desktop size, a phone of 390 pixels, the room list, 360 pixels and the
// login page. Each step builds on the state that the previous one left.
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
  // Fatal, because 0 means that no room had the name, and logIn() would take a 0 as a request to
  // skip the room checks.
  ASSERT_NE(welcomeRoomId, 0);
  logIn(QStringLiteral("alice"), QStringLiteral("alice-secret"), welcomeRoomId);
  // A long word and a long code line in the greeting room too, which must wrap.
  const qint64 bobId = engine()->userEngine()->userByUserName(QStringLiteral("bob")).userId();
  // Written through the engine, without a client. The runs of 120 and 150 letters offer no place
  // to break, so they overflow unless the stylesheet breaks inside words.
  engine()->textMessageEngine()->createTextMessage(
      bobId, welcomeRoomId, 0, TextMessageType::Regular, TextMarkupType::TextHtml,
      QStringLiteral("<p>See https://morvek.example/") + QString(120, QLatin1Char('a')) +
          QStringLiteral("</p><pre>const line = '") + QString(150, QLatin1Char('b')) +
          QStringLiteral("';</pre>"),
      TextMessageProperties());
  m_page->evaluate(QStringLiteral("document.querySelector('.room[data-room-id=\"%1\"]').click();"
                                  " true")
                       .arg(welcomeRoomId));
  // The greeting and bob's message make two.
  ASSERT_TRUE(m_page->waitFor(
      QStringLiteral("document.querySelectorAll('#messages .text.html').length === 2")));

  // querySelector takes the first match in the document, which is the greeting, as bob's message
  // was created after it.
  const QString greeting = QStringLiteral("document.querySelector('#messages .text.html')");
  EXPECT_EQ(m_page->evaluate(greeting + QStringLiteral(".querySelector('h2').textContent")),
            QJsonValue(QString::fromUtf8("Welcome to Morvek Messenger!\U0001F44B")));
  EXPECT_EQ(m_page->evaluate(greeting + QStringLiteral(".querySelectorAll('ul > li').length")),
            QJsonValue(5));
  // Refused elements appear as their source text, as the hostile payloads above show, so a "<"
  // here would mean that the greeting uses markup the client does not allow.
  EXPECT_EQ(m_page->evaluate(greeting + QStringLiteral(".textContent.includes('<')")),
            QJsonValue(false));
  EXPECT_EQ(m_page->evaluate(greeting + QStringLiteral(
                                            ".querySelector('li a').getAttribute('href') + ' ' + "
                                            "document.querySelector('li a').rel")),
            QJsonValue(QStringLiteral("https://morvek.example/getting-started noopener noreferrer")));
  // Measured at the 1280x800 window that the browser is started with.
  EXPECT_EQ(overflowingBoxes(), "");
  m_page->screenshot(QStringLiteral("web_client_greeting_1280x800.png"));

  m_page->setViewport(390, 844, true);
  // The new size must have reached the page before anything is measured, or the boxes would still
  // be those of the desktop layout.
  EXPECT_TRUE(m_page->waitFor(QStringLiteral("innerWidth === 390")));
  EXPECT_EQ(buttonsOutsideTheViewport(), "");
  EXPECT_EQ(overflowingBoxes(), "");
  // No client rects means that the room list is not rendered: on a narrow screen it stays closed
  // until asked for.
  EXPECT_EQ(m_page->evaluate(QStringLiteral("document.getElementById('rooms-nav')"
                                            ".getClientRects().length")),
            QJsonValue(0));
  m_page->screenshot(QStringLiteral("web_client_greeting_390x844.png"));

  // The room list opens from the header and closes once a room is chosen.
  m_page->evaluate(QStringLiteral("document.getElementById('rooms-button').click(); true"));
  // The count comes first because every() is true for an empty list. Polling lets the list finish
  // opening before its edges are compared with the screen.
  EXPECT_TRUE(m_page->waitFor(QStringLiteral(
      "document.querySelectorAll('#rooms .room').length === 2 && Array.from("
      "document.querySelectorAll('#rooms .room')).every(e => { var r = "
      "e.getBoundingClientRect(); return r.width > 0 && r.right <= innerWidth; })")));
  EXPECT_EQ(buttonsOutsideTheViewport(), "");
  EXPECT_EQ(overflowingBoxes(), "");
  m_page->screenshot(QStringLiteral("web_client_rooms_390x844.png"));
  // Just two rooms are listed, so the one that is not selected is the other room.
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
  // Fatal, since the measurements below would otherwise be taken on the chat page and say nothing
  // about the login page.
  ASSERT_TRUE(m_page->waitFor(QStringLiteral("!document.getElementById('login-page').hidden")));
  EXPECT_EQ(buttonsOutsideTheViewport(), "");
  EXPECT_EQ(overflowingBoxes(), "");
  EXPECT_EQ(m_page->problems(), QStringList());
  EXPECT_EQ(m_page->exceptions(), QStringList());
}

}  // namespace
