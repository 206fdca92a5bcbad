/*
 * Tests the server's WebSocket event channel over real TLS connections, with changes made directly
 * on the engine in the test process. Most tests open a client, wait until the server lists its
 * connection, change something and read the resulting JSON frames in order. Because frames keep
 * their order, a known later frame proves that nothing unwanted came before it. Raw TLS sockets
 * take over where exact bytes matter or a client must stop reading. The last test needs no
 * connection: it compares frames built through the shared event context with frames built alone.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSslSocket>
#include <QWebSocket>

#include <functional>

#include "AttachmentEngine.h"
#include "AttachmentState.h"
#include "Engine.h"
#include "GreenTimer.h"
#include "LogCapture.h"
#include "NativeTestClient.h"
#include "RoomEngine.h"
#include "ScriptProcess.h"
#include "TextMessageEngine.h"
#include "TextMessageProperties.h"
#include "UserSessionExpirer.h"
#include "UserToRoomRelationEngine.h"
#include "WebApiTestSupport.h"
#include "impl/WebSocketConnection.h"
#include "impl/WebSocketEventContext.h"
#include "impl/WebSocketServer.h"

namespace {

using test_support::LogCapture;
using web_api_test::ScriptProcess;

struct Close {
  // No close has been noted yet; waitForClose() waits only while this value stands.
  int code = -1;
  QString reason;
};

// One client of the event channel over wss, run by python3-websockets.
class WebSocketClient {
 public:
  // An empty origin is still passed as an argument, so the script's argument positions stay the
  // same.
  WebSocketClient(quint16 port, const QString &cookie, const QString &origin = QString())
      : m_script(QStringLiteral("/usr/bin/python3"),
                 {web_api_test::testScriptPath(QStringLiteral("websocket_probe.py")),
                  QStringLiteral("wss://127.0.0.1:%1/api/v1/events").arg(port), cookie, origin}) {}

  // Any result of the wait other than the line "open" counts as not open.
  bool waitForOpen() {
    return m_script.waitForLine([](const QByteArray &line) { return line == "open"; }) ==
           "open";
  }

  // The next text frame as sent; empty when the channel closes or stays silent.
  QString nextFrameText() {
    // A close line ends the wait too, so a closed channel does not have to run into the time
    // limit. That line is then used up, which is why it is noted for a later waitForClose().
    const QByteArray line = m_script.waitForLine([](const QByteArray &line) {
      return line.startsWith("frame ") || line.startsWith("closed ");
    });
    if (!line.startsWith("frame ")) {
      noteClose(line);
      return QString();
    }
    // The script prints the frame as a JSON string on one line. QJsonDocument takes only an array
    // or object at the top level, so the string is wrapped in brackets and read back as element 0.
    return QJsonDocument::fromJson("[" + line.mid(6) + "]").array().at(0).toString();
  }
  // With no frame the result is an empty object, so a check of its type fails instead of crashing.
  QJsonObject nextFrame() { return QJsonDocument::fromJson(nextFrameText().toUtf8()).object(); }

  Close waitForClose() {
    // The close may already have been read by nextFrameText(); waiting for its line again would be
    // in vain. It also makes repeated calls return the same close.
    if (m_close.code == -1) {
      noteClose(m_script.waitForLine(
          [](const QByteArray &line) { return line.startsWith("closed "); }));
    }
    return m_close;
  }

  // The script reads one command per line, so the text must not contain a line break.
  void send(const QByteArray &text) { m_script.writeLine("send " + text); }
  // Only asks for the close; its code and reason are collected by waitForClose().
  void close() { m_script.writeLine("close"); }
  QByteArray errorOutput() { return m_script.errorOutput(); }

 private:
  void noteClose(const QByteArray &line) {
    if (line.startsWith("closed ")) {
      // For "closed 1008 Authentication failed" the rest is "1008 Authentication failed": the part
      // before the first space is the code, and everything after it is the reason, spaces
      // included. With no text after the code the reason is empty.
      const QString rest = QString::fromUtf8(line.mid(7));
      m_close = Close{rest.section(QLatin1Char(' '), 0, 0).toInt(),
                      rest.section(QLatin1Char(' '), 1)};
    }
  }

  ScriptProcess m_script;
  Close m_close;
};

// The session id is raw bytes, which the cookie carries as hex digits.
QString sessionCookie(const QByteArray &userSessionId) {
  return QStringLiteral("MorvekUserSessionId=") + QString::fromLatin1(userSessionId.toHex());
}

QString frameType(const QJsonObject &frame) {
  return frame.value(QStringLiteral("type")).toString();
}

// A missing "data" gives an empty object, so lookups in it yield defaults rather than errors.
QJsonObject frameData(const QJsonObject &frame) {
  return frame.value(QStringLiteral("data")).toObject();
}

// The ids of a frame's "messages", with the comment count of each.
QList<QPair<qint64, int>> messagesOf(const QJsonObject &frame) {
  QList<QPair<qint64, int>> result;
  for (const QJsonValue &message : frameData(frame).value(QStringLiteral("messages")).toArray()) {
    result.append({message[QStringLiteral("messageId")].toInteger(),
                   message[QStringLiteral("commentCount")].toInt()});
  }
  return result;
}

// A frame without a room gives 0, which differs from both rooms used here.
qint64 roomIdOf(const QJsonObject &frame) {
  return frameData(frame)
      .value(QStringLiteral("room"))
      .toObject()
      .value(QStringLiteral("roomId"))
      .toInteger();
}

// Users 1 to 3; user 1 is in room 10 with user 2, users 2 and 3 are in room 11.
class WebSocketChannelTest : public web_api_test::WebApiFixture {
 protected:
  void SetUp() override {
    WebApiFixture::SetUp();
    // User 2 shares a room with each of the others, so a post by user 2 can reach user 1 or user 3
    // without the other being a member.
    for (const qint64 userId : {1, 2, 3}) {
      addUserWithPassword(userId, QStringLiteral("user%1").arg(userId),
                          QStringLiteral("secret%1").arg(userId));
    }
    addRoom(10);
    addRoom(11);
    addMember(1, 10);
    addMember(2, 10);
    addMember(2, 11);
    addMember(3, 11);
  }

  quint16 port() const { return server()->listenerEndpoint().port(); }
  // Returned by reference to the server's own set, so a predicate that calls this repeatedly sees
  // each change.
  const QSet<http_request_processor_impl::WebSocketConnection *> &liveConnections() const {
    return processor()->webSocketServer()->connections();
  }

  // A client of a new web session of the user, open once this returns.
  std::unique_ptr<WebSocketClient> openClient(qint64 userId, UserSession **session = nullptr) {
    // Each call makes a session of its own, so two clients of one user do not share a cookie.
    UserSession *created = createUserSession(userId, ClientType::Web);
    if (session != nullptr) {
      *session = created;
    }
    auto client = std::make_unique<WebSocketClient>(port(), sessionCookie(created->userSessionId()));
    // Open means only that the client saw the handshake finish. Tests that raise events first wait
    // for liveConnections() to grow, because an event raised earlier might find no connection to
    // go to.
    EXPECT_TRUE(client->waitForOpen()) << client->errorOutput().constData();
    return client;
  }

  // A parentId of 0 makes a top-level message; otherwise the message is a comment on that parent.
  // Returns the id of the new message.
  qint64 post(qint64 userId, qint64 roomId, qint64 parentId = 0) {
    return engine()->textMessageEngine()->createTextMessage(
        userId, roomId, parentId, TextMessageType::Regular, TextMarkupType::TextPlain,
        QStringLiteral("hello"), TextMessageProperties());
  }

  // An event every member of the room sees, to show that nothing came before it.
  void touchRoom(qint64 roomId) {
    // The room is written back unchanged, which still raises an update event.
    engine()->roomEngine()->updateRoom(engine()->roomEngine()->roomByRoomId(roomId));
  }
};

TEST_F(WebSocketChannelTest, UpgradeWithoutALiveSessionCookieIsClosedAsPolicyViolation) {
  UserSession *stale = createUserSession(1, ClientType::Web);
  // The cookie text is made before the session is deleted, since the id is read from the session
  // object.
  const QString staleCookie = sessionCookie(stale->userSessionId());
  delete stale;
  // A live session exists during all the rows, so the last two fail because of how the cookie is
  // read, not for want of a session.
  UserSession *live = createUserSession(1, ClientType::Web);
  struct Row {
    QString cookie;
    // The exact critical log lines expected; a missing or stale cookie must log none.
    QStringList criticalLines;
  };
  const Row rows[] = {
      {QString(), {}},
      {staleCookie, {}},
      // Another cookie's name does not count, whatever it holds.
      {QStringLiteral("SessionId=") + QString::fromLatin1(live->userSessionId().toHex()), {}},
      // A malformed value ends the search, even before a live cookie.
      {QStringLiteral("MorvekUserSessionId=zz; ") + sessionCookie(live->userSessionId()),
       {QStringLiteral("Wrong hexEncoded arg: \"zz\""),
        QStringLiteral("Cannot parse userSessionIdHex: \"zz\"")}},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.cookie.toStdString());
    // One capture per row, so that the lines of an earlier row are not counted again.
    LogCapture log;
    WebSocketClient client(port(), row.cookie);
    const Close close = client.waitForClose();
    // A close code can be sent only after the handshake, so the client sees a close frame with a
    // reason rather than an HTTP error.
    EXPECT_EQ(close.code, 1008) << client.errorOutput().constData();
    EXPECT_EQ(close.reason, QStringLiteral("Authentication failed"));
    EXPECT_TRUE(liveConnections().isEmpty());
    EXPECT_EQ(log.texts(QtCriticalMsg), row.criticalLines);
  }
}

TEST_F(WebSocketChannelTest, AnUpgradeFromAnotherOriginIsClosedAsPolicyViolation) {
  // The session is valid in every row, so the origin alone decides the outcome.
  UserSession *live = createUserSession(1, ClientType::Web);
  const QString own = QStringLiteral("https://127.0.0.1:%1").arg(port());
  // The refused addresses each differ from the server's own origin in one part: the port, the
  // scheme or the host name. Browsers send "null" for a page without a usable origin.
  const struct {
    QString origin;
    int code;  // 0: stays open
  } rows[] = {
      {QString(), 0},
      {own, 0},
      {QStringLiteral("https://127.0.0.1:%1").arg(port() + 1), 1008},
      {QStringLiteral("http://127.0.0.1:%1").arg(port()), 1008},
      {QStringLiteral("https://localhost:%1").arg(port()), 1008},
      {QStringLiteral("null"), 1008},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.origin.toStdString());
    LogCapture log;
    WebSocketClient client(port(), sessionCookie(live->userSessionId()), row.origin);
    // Refused upgrades open as well, because the refusal arrives as a close frame after the
    // handshake.
    ASSERT_TRUE(client.waitForOpen()) << client.errorOutput().constData();
    if (row.code == 0) {
      // Waiting for the connection to appear and later to vanish keeps the rows apart: each one
      // starts with no live connection.
      ASSERT_TRUE(test_support::waitUntil([&] { return liveConnections().size() == 1; }));
      client.close();
      // The client started this close, so it ends as a normal closure.
      EXPECT_EQ(client.waitForClose().code, 1000);
      ASSERT_TRUE(test_support::waitUntil([&] { return liveConnections().isEmpty(); }));
      continue;
    }
    const Close close = client.waitForClose();
    EXPECT_EQ(close.code, row.code) << client.errorOutput().constData();
    EXPECT_EQ(close.reason, QStringLiteral("Cross-origin request refused"));
    EXPECT_TRUE(liveConnections().isEmpty());
    EXPECT_TRUE(log.contains(
        QtWarningMsg,
        QStringLiteral("Refused a cross-origin WebSocket upgrade from Origin ") + row.origin));
  }
}

// Everything the server sends on a raw TLS connection for the request, until it closes.
QByteArray rawExchange(quint16 port, const QByteArray &request) {
  QSslSocket socket;
  QByteArray received;
  bool closed = false;
  QObject::connect(&socket, &QSslSocket::readyRead, [&] { received += socket.readAll(); });
  QObject::connect(&socket, &QSslSocket::disconnected, [&] { closed = true; });
  // The test looks only at the bytes exchanged, so the server's certificate is not checked.
  socket.setPeerVerifyMode(QSslSocket::VerifyNone);
  socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), port);
  // A connection dropped during the TLS handshake ends the wait too, instead of using up the whole
  // time limit.
  EXPECT_TRUE(test_support::waitUntil([&] { return socket.isEncrypted() || closed; }));
  socket.write(request);
  // A rejected request ends with the server closing the connection. An accepted one stays open, so
  // its status line has to end the wait.
  EXPECT_TRUE(test_support::waitUntil([&] { return closed || received.startsWith("HTTP/1.1 101 "); }));
  // Adds bytes that have arrived but were not yet collected by the handler. The socket is
  // destroyed on return, which also drops an accepted connection.
  return received + socket.readAll();
}

// Checked before Qt sees the request, which would leave some of these without any answer.
TEST_F(WebSocketChannelTest, UpgradesThatBreakTheHandshakeRulesAreAnswered400) {
  // Only a wrong or missing version gets the extra header naming the supported version; other
  // faults get this shorter answer.
  const QByteArray kBadRequest = "HTTP/1.1 400 Bad Request\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";
  const QByteArray kBadVersion =
      "HTTP/1.1 400 Bad Request\r\nSec-WebSocket-Version: 13\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";
  const QByteArray host = "Host: 127.0.0.1\r\n";
  const QByteArray key = "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n";
  const QByteArray version = "Sec-WebSocket-Version: 13\r\n";
  // A valid key is 16 bytes in base64, which makes 24 characters. The key of 17 bytes and the one
  // not in base64 are 24 characters long too, so counting characters is not enough to reject them:
  // the key has to be decoded and its bytes counted.
  const struct {
    const char *name;
    QByteArray headers;
    QByteArray answer;  // the whole answer, or the start of a 101
  } rows[] = {
      {"no version", host + key, kBadVersion},
      {"version 8", host + key + "Sec-WebSocket-Version: 8\r\n", kBadVersion},
      {"no key", host + version, kBadRequest},
      {"key of 8 bytes", host + "Sec-WebSocket-Key: AAAAAAAAAAA=\r\n" + version, kBadRequest},
      {"key not in base64", host + "Sec-WebSocket-Key: not*base64*at*all*xxxx==\r\n" + version, kBadRequest},
      {"key of 17 bytes", host + "Sec-WebSocket-Key: AAAAAAAAAAAAAAAAAAAAAAA=\r\n" + version, kBadRequest},
      {"no host", key + version, kBadRequest},
      {"all there, in other letter case", "host: 127.0.0.1\r\nsec-websocket-key:dGhlIHNhbXBsZSBub25jZQ==\r\n"
                                          "SEC-WEBSOCKET-VERSION: 13\r\n", "HTTP/1.1 101 "},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.name);
    const QByteArray answer = rawExchange(
        port(), "GET /api/v1/events HTTP/1.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n" +
                    row.headers + "\r\n");
    // A trailing space marks an expected start, as in "HTTP/1.1 101 ". The 400 answers end with a
    // line break and are compared whole, so extra bytes after them would fail.
    if (row.answer.endsWith(' ')) {
      EXPECT_TRUE(answer.startsWith(row.answer)) << answer.constData();
    } else {
      EXPECT_EQ(answer, row.answer);
    }
  }
  // The accepted request carried no session cookie, so it must not leave a live connection behind.
  EXPECT_TRUE(test_support::waitUntil([&] { return liveConnections().isEmpty(); }));
}

// What a client's queue held before an event counts, not the event: one larger than the limit
// goes whole, and the next event, which finds the queue past the limit, is not sent: the client
// gets the close 1008 instead.
TEST_F(WebSocketChannelTest, AnEventThatFindsTheQueueAtTheLimitIsNotSentButClosesWith1008) {
  // The limit is far below one message of 4000 characters, so the first event alone takes the
  // queue past it.
  processor()->webSocketServer()->setOutgoingLimit(1000, 600000);
  const std::unique_ptr<WebSocketClient> client = openClient(1);
  ASSERT_TRUE(test_support::waitUntil([&] { return liveConnections().size() == 1; }));
  LogCapture log;
  // Both in one turn, so that the first event is still queued when the second comes.
  for (const QChar letter : {QLatin1Char('x'), QLatin1Char('y')}) {
    engine()->textMessageEngine()->createTextMessage(2, 10, 0, TextMessageType::Regular,
                                                     TextMarkupType::TextPlain,
                                                     QString(4000, letter),
                                                     TextMessageProperties());
  }
  // The first post finds the queue empty, so both of its frames are queued: the new message and
  // the room update. The second post finds more than 4000 bytes against a limit of 1000, so the
  // close takes the place of its frames.
  const QJsonObject created = client->nextFrame();
  EXPECT_EQ(frameType(created), QStringLiteral("TextMessagesCreated"));
  EXPECT_EQ(messagesOf(created).size(), 1);
  EXPECT_EQ(frameType(client->nextFrame()), QStringLiteral("RoomUpdated"));
  // This read meets the close line and notes it, so the wait below returns the stored close at
  // once.
  EXPECT_TRUE(client->nextFrameText().isEmpty());
  const Close close = client->waitForClose();
  EXPECT_EQ(close.code, 1008);
  EXPECT_EQ(close.reason, QStringLiteral("Outgoing queue limit exceeded"));
  // Exceeding the limit is logged once for the connection.
  EXPECT_EQ(log.texts(QtWarningMsg).filter(QStringLiteral("WebSocket outgoing queue above its limit, closing:")).size(), 1);
  EXPECT_TRUE(test_support::waitUntil([&] { return liveConnections().isEmpty(); }));
}

// A client that reads takes an event far larger than the default limit: a 1.2 MB message comes
// whole, and the channel stays open for what follows.
TEST_F(WebSocketChannelTest, AReadingClientReceivesAnEventLargerThanTheLimitWhole) {
  // Ties the size of the text below to the default: if the limit were raised above 1200000 bytes,
  // the test would no longer show anything.
  ASSERT_EQ(http_request_processor_impl::WebSocketServer::kDefaultOutgoingLimitBytes, 1048576);
  const std::unique_ptr<WebSocketClient> client = openClient(1);
  ASSERT_TRUE(test_support::waitUntil([&] { return liveConnections().size() == 1; }));
  const QString text(1200000, QLatin1Char('z'));
  const qint64 messageId = engine()->textMessageEngine()->createTextMessage(
      2, 10, 0, TextMessageType::Regular, TextMarkupType::TextPlain, text,
      TextMessageProperties());
  const QJsonObject created = client->nextFrame();
  ASSERT_EQ(frameType(created), QStringLiteral("TextMessagesCreated"));
  const QJsonArray messages = frameData(created).value(QStringLiteral("messages")).toArray();
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(messages.at(0)[QStringLiteral("messageId")].toInteger(), messageId);
  // Comparing the full text shows that the frame was neither cut nor altered on the way.
  EXPECT_EQ(messages.at(0)[QStringLiteral("text")].toString(), text);
  EXPECT_EQ(frameType(client->nextFrame()), QStringLiteral("RoomUpdated"));
  // A further event proves that the channel survived the large one.
  touchRoom(10);
  EXPECT_EQ(frameType(client->nextFrame()), QStringLiteral("RoomUpdated"));
  EXPECT_EQ(liveConnections().size(), 1);
}

// The close frames and text frames a server sent, in order: "close <code>" or "text".
QStringList serverFrames(const QByteArray &stream) {
  QStringList frames;
  qsizetype at = 0;
  while (at + 2 <= stream.size()) {
    // The low four bits hold the frame type. Continuation frames have type 0 and are not listed,
    // so a message sent in fragments counts once.
    const int opcode = quint8(stream[at]) & 0x0f;
    // The top bit would announce a mask, but servers send unmasked frames, so no mask key is
    // counted in the header.
    qint64 length = quint8(stream[at + 1]) & 0x7f;
    qsizetype header = 2;
    // A length of 126 means that the real one follows in two bytes, high byte first: 0x01 0x00
    // gives 256. If those bytes have not arrived, -1 stops the parse below.
    if (length == 126) {
      header = 4;
      length = at + 4 <= stream.size() ? (quint8(stream[at + 2]) << 8) | quint8(stream[at + 3]) : -1;
    } else if (length == 127) {
      header = 10;
      length = 0;
      // Here the length takes eight bytes, so a payload of 65536 bytes ends in 0x01 0x00 0x00. If
      // the stream ends early the length is incomplete, but then the 10 header bytes alone reach
      // past the end and the check below stops the parse.
      for (int i = 0; i < 8 && at + 2 + i < stream.size(); ++i) {
        length = (length << 8) | quint8(stream[at + 2 + i]);
      }
    }
    if (length < 0 || at + header + length > stream.size()) {
      break;
    }
    if (opcode == 0x8) {
      const QByteArray payload = stream.mid(at + header, length);
      // The payload of a close starts with its code, high byte first: 0x03 0xF0 is 3 * 256 + 240 =
      // 1008. A close without a code is listed as 0.
      frames.append(QStringLiteral("close %1").arg(payload.size() >= 2
                                                       ? (quint8(payload[0]) << 8) | quint8(payload[1])
                                                       : 0));
    } else if (opcode == 0x1) {
      frames.append(QStringLiteral("text"));
    }
    at += header + length;
  }
  return frames;
}

// A socket that stops reading is closed with 1008 once the default limit of 1 MiB is queued for
// it, while the same user's other socket, which reads, gets every event.
TEST_F(WebSocketChannelTest, ASocketThatStopsReadingIsClosedAtTheLimitWhileItsUsersOtherOneReads) {
  // The close frame must still be there when the stalled client reads again.
  processor()->webSocketServer()->setOutgoingLimit(
      http_request_processor_impl::WebSocketServer::kDefaultOutgoingLimitBytes, 600000);
  const std::unique_ptr<WebSocketClient> reader = openClient(1);
  // The stalled socket gets its own session of user 1, so both sockets are due the same events.
  UserSession *session = createUserSession(1, ClientType::Web);

  QSslSocket stalled;
  QByteArray received;
  // The handler below reads this flag on each call; once it is false, arriving bytes stay in the
  // socket.
  bool reading = true;
  QObject::connect(&stalled, &QSslSocket::readyRead, [&] {
    if (reading) {
      received += stalled.readAll();
    }
  });
  // The client stops reading; the kernel buffers fill.
  stalled.setReadBufferSize(4096);
  stalled.setPeerVerifyMode(QSslSocket::VerifyNone);
  stalled.connectToHostEncrypted(QStringLiteral("127.0.0.1"), port());
  ASSERT_TRUE(test_support::waitUntil([&] { return stalled.isEncrypted(); }));
  stalled.write("GET /api/v1/events HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\n"
                "Connection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                "Sec-WebSocket-Version: 13\r\nCookie: " +
                sessionCookie(session->userSessionId()).toLatin1() + "\r\n\r\n");
  ASSERT_TRUE(test_support::waitUntil([&] { return received.contains("\r\n\r\n"); }));
  ASSERT_TRUE(received.startsWith("HTTP/1.1 101 ")) << received.constData();
  ASSERT_TRUE(test_support::waitUntil([&] { return liveConnections().size() == 2; }));
  // Drops the HTTP answer and the blank line after it, four bytes in all, so that what remains
  // starts with the first WebSocket frame.
  received = received.mid(received.indexOf("\r\n\r\n") + 4);
  // Nothing drains the socket's small read buffer from here on. Once it is full Qt stops taking
  // bytes from the kernel, TCP holds the server back, and further frames pile up in the server's
  // own queue.
  reading = false;

  LogCapture log;
  // Looks at the captured log afresh on each call, so the loop below notices the warning as soon
  // as it is written.
  const auto overLimit = [&] {
    return log.texts(QtWarningMsg)
        .filter(QStringLiteral("WebSocket outgoing queue above its limit, closing:"));
  };
  // Sixteen such texts make 16 * 65536 = 1048576 bytes, the limit itself. More posts are needed in
  // practice, because the kernel's buffers take the first ones.
  const QString text(64 * 1024, QLatin1Char('x'));
  int posts = 0;
  // The cap ends the loop if the limit never takes effect; 600 posts would be about 37.5 MiB of
  // text.
  while (overLimit().isEmpty() && posts < 600) {
    engine()->textMessageEngine()->createTextMessage(2, 10, 0, TextMessageType::Regular,
                                                     TextMarkupType::TextPlain, text,
                                                     TextMessageProperties());
    ++posts;
    // Lets the sockets hand the kernel what it takes.
    test_support::waitUntil([] { return false; }, 5);
  }
  ASSERT_EQ(overLimit().size(), 1);
  // The queued size is what follows the last colon of the warning: a line ending in ": 1050000"
  // gives 1050000.
  const qint64 queued = overLimit().at(0).section(QLatin1Char(':'), -1).trimmed().toLongLong();
  EXPECT_GE(queued, 1048576);
  // Bounded by the limit and the kernel's buffers, not by the posts.
  EXPECT_LT(posts, 600);

  // The reading client must have both frames of every post, including the one that closed the
  // other socket. A fatal check stops at the first gap instead of waiting again for each missing
  // frame.
  for (int i = 0; i < posts; ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(frameType(reader->nextFrame()), QStringLiteral("TextMessagesCreated"));
    ASSERT_EQ(frameType(reader->nextFrame()), QStringLiteral("RoomUpdated"));
  }

  // Reading again, the stalled client finds its frames and then the close.
  reading = true;
  // The predicate reads by itself, because bytes that were buffered while reading was off may
  // bring no new readyRead signal. Emptying the buffer also lets the rest flow in.
  ASSERT_TRUE(test_support::waitUntil([&] {
    received += stalled.readAll();
    return serverFrames(received).contains(QStringLiteral("close 1008"));
  }, 120000));
  // Each post makes two text frames, and the last post met the full queue. With 40 posts, for
  // instance, 39 * 2 = 78 text frames must come before the close.
  const QStringList frames = serverFrames(received);
  EXPECT_EQ(frames.last(), QStringLiteral("close 1008"));
  // The event that found the queue at the limit was not sent.
  EXPECT_EQ(frames.count(QStringLiteral("text")), 2 * (posts - 1));
  stalled.disconnectFromHost();
  // Only the reading client's connection may remain, and the room change that follows must still
  // reach it.
  EXPECT_TRUE(test_support::waitUntil([&] { return liveConnections().size() == 1; }));
  touchRoom(10);
  EXPECT_EQ(frameType(reader->nextFrame()), QStringLiteral("RoomUpdated"));
}

TEST_F(WebSocketChannelTest, ALiveCookieAfterAStaleOneIsAcceptedAndClientFramesAreIgnored) {
  UserSession *stale = createUserSession(1, ClientType::Web);
  const QString staleCookie = sessionCookie(stale->userSessionId());
  delete stale;
  UserSession *live = createUserSession(1, ClientType::Web);
  // Taken before the connection is made, so the comparison at the end covers the upgrade as well
  // as the client's frame.
  const qint64 lastActivity = live->userSessionExpirer()->lastActivityUtcInMillis();
  // The stale cookie is well formed but matches no session, so the search goes on to the next one.
  // A malformed value would have ended it.
  WebSocketClient client(port(), staleCookie + QStringLiteral("; ") +
                                     sessionCookie(live->userSessionId()));
  ASSERT_TRUE(client.waitForOpen()) << client.errorOutput().constData();
  ASSERT_TRUE(test_support::waitUntil([&] { return liveConnections().size() == 1; }));
  // The frame looks like one of the server's own events. Room 10 must survive it, since the next
  // step updates that room.
  client.send("{\"type\": \"RoomDeleted\", \"data\": {\"roomId\": 10}}");
  touchRoom(10);
  // The client's frame got no answer: the first frame is the change.
  const QJsonObject frame = client.nextFrame();
  EXPECT_EQ(frameType(frame), QStringLiteral("RoomUpdated"));
  EXPECT_EQ(roomIdOf(frame), 10);
  // Nor is it activity of the session.
  EXPECT_EQ(live->userSessionExpirer()->lastActivityUtcInMillis(), lastActivity);
  client.close();
  EXPECT_EQ(client.waitForClose().code, 1000);
  EXPECT_TRUE(test_support::waitUntil([&] { return liveConnections().isEmpty(); }));
}

TEST_F(WebSocketChannelTest, LogoutAndExpiryCloseAsNormalClosure) {
  // The login and logout below arrive as native protocol messages, which need this connection to
  // reach their processor.
  QObject::connect(server(), &MorvekServer::networkMessage, networkMessageProcessor(),
                   &NetworkMessageProcessor::onNetworkMessage);
  test_support::NativeTestClient native;
  ASSERT_TRUE(native.connectToServer(port()));
  ASSERT_TRUE(native.handshake());
  const auto login = native.logIn(QStringLiteral("user1"), QStringLiteral("secret1"),
                                  ClientType::Web);
  ASSERT_TRUE(login && login->status() == LoginResponseStatus::Success);
  // The WebSocket uses the session of the native login, so a logout on one connection has to close
  // the other.
  WebSocketClient loggedOut(port(), sessionCookie(native.userSessionId()));
  ASSERT_TRUE(loggedOut.waitForOpen()) << loggedOut.errorOutput().constData();
  ASSERT_TRUE(native.logOut());
  const Close afterLogout = loggedOut.waitForClose();
  // Ending a session is not a violation: the code is 1000 with no reason, unlike the 1008 for a
  // failed authentication.
  EXPECT_EQ(afterLogout.code, 1000);
  EXPECT_EQ(afterLogout.reason, QString());

  // Filled in by openClient(); the pointer serves only to start the expiry timer and is not used
  // after that.
  UserSession *session = nullptr;
  std::unique_ptr<WebSocketClient> expiring = openClient(1, &session);
  // No request restarts the timer; a short interval stands for the configured lifetime.
  session->userSessionExpirer()->expireTimer()->start(1);
  const Close afterExpiry = expiring->waitForClose();
  EXPECT_EQ(afterExpiry.code, 1000);
  EXPECT_EQ(afterExpiry.reason, QString());
  EXPECT_TRUE(test_support::waitUntil([&] { return liveConnections().isEmpty(); }));
}

TEST_F(WebSocketChannelTest, ChangesArriveAsFramesInOrder) {
  // The client belongs to user 1, so the posts by user 2 test what others cause and the comment by
  // user 1 shows that a user's own changes arrive too.
  const std::unique_ptr<WebSocketClient> client = openClient(1);
  ASSERT_TRUE(test_support::waitUntil([&] { return liveConnections().size() == 1; }));

  const qint64 topLevel = post(2, 10);
  // Read as text first, because parsing would lose the layout checked next.
  const QString createdText = client->nextFrameText();
  // Indented, with "data" before "type".
  EXPECT_TRUE(createdText.startsWith(QStringLiteral("{\n    \"data\": {"))) << createdText.toStdString();
  const QJsonObject created = QJsonDocument::fromJson(createdText.toUtf8()).object();
  EXPECT_EQ(frameType(created), QStringLiteral("TextMessagesCreated"));
  EXPECT_EQ(messagesOf(created), (QList<QPair<qint64, int>>{{topLevel, 0}}));
  // The second frame of a new message is the room's update; reading it here clears the way for the
  // comment's frames.
  EXPECT_EQ(roomIdOf(client->nextFrame()), 10);

  // A new comment: the comment, its parent with the new count, the room.
  const qint64 comment = post(1, 10, topLevel);
  const QJsonObject commentFrame = client->nextFrame();
  EXPECT_EQ(frameType(commentFrame), QStringLiteral("TextMessagesCreated"));
  EXPECT_EQ(messagesOf(commentFrame), (QList<QPair<qint64, int>>{{comment, 0}}));
  const QJsonObject parentFrame = client->nextFrame();
  EXPECT_EQ(frameType(parentFrame), QStringLiteral("TextMessagesUpdated"));
  // The parent's comment count has gone from 0 to 1.
  EXPECT_EQ(messagesOf(parentFrame), (QList<QPair<qint64, int>>{{topLevel, 1}}));
  const QJsonObject roomFrame = client->nextFrame();
  EXPECT_EQ(frameType(roomFrame), QStringLiteral("RoomUpdated"));
  EXPECT_EQ(roomIdOf(roomFrame), 10);

  // Nothing of a room the user is not in, nor of an attachment that is not ready yet.
  post(2, 11);
  // No frame is read until the attachment is ready. A frame sent for the post in room 11, for the
  // creation or for the mismatch state would be met first by the checks below.
  const Attachment attachment =
      engine()->attachmentEngine()->createAttachment(topLevel, QStringLiteral("a.txt"), 3);
  ASSERT_FALSE(attachment.isNull());
  engine()->attachmentEngine()->updateAttachmentState(
      attachment.attachmentId(), AttachmentState::ChecksumVerificationOnServerSideMismatch);
  engine()->attachmentEngine()->updateAttachmentState(
      attachment.attachmentId(), AttachmentState::ReadyForDownloadFromServerToClient);
  const QJsonObject ready = client->nextFrame();
  EXPECT_EQ(frameType(ready), QStringLiteral("TextMessagesUpdated"));
  const QJsonArray attachments = frameData(ready)[QStringLiteral("messages")][0]
                                     [QStringLiteral("attachments")].toArray();
  // An update sent too early would have the same frame type, so the list of attachments tells them
  // apart.
  ASSERT_EQ(attachments.size(), 1);
  EXPECT_EQ(attachments[0][QStringLiteral("attachmentId")].toInteger(), attachment.attachmentId());

  // A deleted top-level message: the deletion, then the room; no parent to update.
  const qint64 second = post(2, 10);
  // These two reads discard the frames of the new message and its room, so that the next frame is
  // the deletion.
  client->nextFrame();
  client->nextFrame();
  engine()->textMessageEngine()->deleteTextMessageByTextMessageId(second);
  const QJsonObject deleted = client->nextFrame();
  EXPECT_EQ(frameType(deleted), QStringLiteral("TextMessageDeleted"));
  // The whole object is compared, so an extra field would fail too; a parent id of 0 marks a
  // top-level message.
  EXPECT_EQ(frameData(deleted), (QJsonObject{{QStringLiteral("roomId"), 10},
                                             {QStringLiteral("messageId"), second},
                                             {QStringLiteral("parentMessageId"), 0}}));
  const QJsonObject afterDelete = client->nextFrame();
  EXPECT_EQ(frameType(afterDelete), QStringLiteral("RoomUpdated"));
  EXPECT_EQ(roomIdOf(afterDelete), 10);
}

TEST_F(WebSocketChannelTest, ADeletedRoomIsAnnouncedToItsFormerMembersOnly) {
  const std::unique_ptr<WebSocketClient> member = openClient(1);
  const std::unique_ptr<WebSocketClient> outsider = openClient(3);
  ASSERT_TRUE(test_support::waitUntil([&] { return liveConnections().size() == 2; }));
  engine()->roomEngine()->deleteRoomByRoomId(10);
  // Gives user 3 an event of their own: had the deletion of room 10 gone to them as well, it would
  // be the first frame they read.
  touchRoom(11);
  const QJsonObject deleted = member->nextFrame();
  EXPECT_EQ(frameType(deleted), QStringLiteral("RoomDeleted"));
  EXPECT_EQ(frameData(deleted), (QJsonObject{{QStringLiteral("roomId"), 10}}));
  const QJsonObject outsiderFrame = outsider->nextFrame();
  EXPECT_EQ(frameType(outsiderFrame), QStringLiteral("RoomUpdated"));
  EXPECT_EQ(roomIdOf(outsiderFrame), 11);
}

// Through the share, each viewer gets, to the byte, the frames it builds alone, whichever viewer
// read the event first; a change made in the middle of an event (a nested event) is seen by the
// viewers after it.
TEST_F(WebSocketChannelTest, FramesThroughTheShareAreThoseEachViewerBuildsAlone) {
  using http_request_processor_impl::JsonEvent;
  using http_request_processor_impl::WebSocketEventContext;
  using http_request_processor_impl::WebSocketEventShare;
  // The viewers see room 10 differently: pinned for user 2, unread messages for user 1.
  UserToRoomRelationProperties pinned;
  // Makes the room data differ between viewers, so frames reused from one viewer for another would
  // be noticed.
  pinned.setIsPinned(true);
  engine()->userToRoomRelationEngine()->updateUserToRoomRelation(
      UserToRoomRelation(2, 10, pinned));

  WebSocketEventShare *share = WebSocketEventShare::instance(engine());
  // Frames are compared as text, since parsed JSON would hide differences in layout.
  const auto texts = [](const QList<JsonEvent> &events) {
    QStringList result;
    for (const JsonEvent &event : events) {
      result.append(event.toText());
    }
    return result;
  };
  // Frames per viewer of every event, through the share.
  QList<QMap<qint64, QStringList>> framesByEvent;
  // A change that raises its own event, which the viewers see at once, as connections would.
  std::function<void()> beforeUser2;
  // The handler is tied to this object, which is declared after the variables the handler captures
  // by reference. It is therefore destroyed first, and the handler cannot run on variables that
  // are gone.
  QObject receiver;
  QObject::connect(engine(), &Engine::engineEvent, &receiver, [&](const EngineEvent &event) {
    QMap<qint64, QStringList> frames;
    for (const qint64 viewer : {1, 2, 3}) {
      if (viewer == 2 && beforeUser2) {
        // The hook is cleared before it runs: its post raises an event that enters this same
        // handler, where a hook still set would post again without end.
        std::exchange(beforeUser2, nullptr)();
      }
      // Done for each viewer rather than once per event, because the nested event is served in the
      // middle and the share has to come back to the outer one.
      share->serve(event);
      WebSocketEventContext shared(viewer, engine(), share);
      frames.insert(viewer, texts(jsonEventsFromEngineEvent(shared, event)));
      // Without a share the context builds everything itself. It runs right after the shared one,
      // so both see the engine in the same state.
      WebSocketEventContext alone(viewer, engine());
      EXPECT_EQ(frames.value(viewer), texts(jsonEventsFromEngineEvent(alone, event)))
          << "viewer " << viewer << ", engine event " << event.type().value();
    }
    // Appended after the loop over the viewers, so a nested event enters the list before the event
    // that contains it.
    framesByEvent.append(frames);
  });

  // Room 10's newest top-level message changes between users 1 and 2.
  beforeUser2 = [this] { post(1, 10); };
  // User 1's frames are built first, then the hook posts a second message, and users 2 and 3 are
  // handled with that message already in place.
  const qint64 topLevel = post(2, 10);
  ASSERT_EQ(framesByEvent.size(), 2);
  // Index 0 is the nested post, which finished first; index 1 is the outer one.
  const QMap<qint64, QStringList> &outer = framesByEvent[1];
  EXPECT_EQ(outer.value(1).size(), 2);
  EXPECT_EQ(outer.value(2).size(), 2);
  // The viewers' frames must differ, or handing both the same frames would pass unnoticed.
  EXPECT_NE(outer.value(1), outer.value(2));
  EXPECT_TRUE(outer.value(3).isEmpty());

  // From here on the comparison inside the handler does the checking: every change below raises
  // events that are built both ways for all three viewers.
  const qint64 comment = post(1, 10, topLevel);
  const qint64 inRoom11 = post(3, 11);
  // One event for messages of both rooms: each viewer sees its own part.
  engine()->textMessageEngine()->createOrUpdateTextMessages(TextMessageSet(
      {engine()->textMessageEngine()->textMessageByTextMessageId(topLevel),
       engine()->textMessageEngine()->textMessageByTextMessageId(inRoom11)}));
  touchRoom(10);
  const Attachment attachment =
      engine()->attachmentEngine()->createAttachment(topLevel, QStringLiteral("a.txt"), 3);
  engine()->attachmentEngine()->updateAttachmentState(
      attachment.attachmentId(), AttachmentState::ReadyForDownloadFromServerToClient);
  engine()->attachmentEngine()->deleteAttachmentByAttachmentId(attachment.attachmentId());
  // Deletes a comment, not a top-level message, so the deletion has a parent message behind it.
  engine()->textMessageEngine()->deleteTextMessageByTextMessageId(comment);
  engine()->roomEngine()->deleteRoomByRoomId(11);
  // Two empty lists compare equal, so the checks above would pass even if no frames were built.
  // Each viewer must have had a frame for some event.
  QSet<qint64> viewersWithFrames;
  for (const auto &frames : framesByEvent) {
    // Explicit iterators are needed for key(), as a range loop over a QMap yields only the values.
    for (auto viewer = frames.cbegin(); viewer != frames.cend(); ++viewer) {
      if (!viewer->isEmpty()) {
        viewersWithFrames.insert(viewer.key());
      }
    }
  }
  EXPECT_EQ(viewersWithFrames, (QSet<qint64>{1, 2, 3}));
}

}  // namespace
