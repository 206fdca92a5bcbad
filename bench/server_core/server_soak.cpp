// Steady mixed traffic against a running server, for watching its memory over minutes: native
// clients that log in, post text messages and ping (each one reconnects now and then), a web
// client that keeps its cookies and posts, reads pages and the status, with a new web login
// now and then, and an event socket that reads what the room's messages push. Every ten
// seconds it prints the operations done so far and the server's resident memory.
//
//   server_soak PORT PASSWORD SERVER_PID SECONDS
//
// The server must have the administrator "admin" with PASSWORD (--create-admin); the traffic
// goes to the room of the highest id the administrator is in, made with a peer when there is
// none.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QNetworkRequest>
#include <QSslSocket>
#include <QTimer>
#include <QWebSocket>
#include <cstdio>
#include <memory>
#include <vector>

#include "NativeTestClient.h"
#include "UtcClock.h"
#include "WaitUntil.h"
#include "diagnostics/ping/TcpPingRequest.h"
#include "room/CreatePrivateRoomRequest.h"
#include "room/CreatePrivateRoomResponse.h"
#include "text_message/create/CreateTextMessageRequest.h"
#include "user/create/CreateUserRequest.h"
#include "user/create/CreateUserResponse.h"

namespace {

using client_server_protocol::CreatePrivateRoomRequest;
using client_server_protocol::CreatePrivateRoomResponse;
using client_server_protocol::CreateTextMessageRequest;
using client_server_protocol::CreateUserRequest;
using client_server_protocol::CreateUserResponse;
using client_server_protocol::TcpPingRequest;
using test_support::NativeTestClient;
using test_support::waitUntil;

// Each client has its own connection, and the main loop serves them one after the other, waiting
// for each answer, so the native requests do not overlap.
constexpr int kNativeClients = 4;
// A pass of the main loop adds 2 operations to each client, so a connection is due for replacement
// after 100 passes.
constexpr int kNativeOperationsPerConnection = 200;
// The web client also adds 2 operations a pass, so a logout and a new login follow every 50
// passes.
constexpr int kWebOperationsPerLogin = 100;
// The pause at the end of a pass bounds the load: about 25 passes a second at most, each with 4 *
// 2 native and 2 web operations, so about 250 operations a second.
constexpr int kPauseMillis = 40;

// Gives -1 when the process has no readable status file (it has ended, say) or the file has no
// resident size, so a report line shows -1 and the run goes on.
qint64 residentKiB(qint64 pid) {
  QFile status(QStringLiteral("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly)) {
    return -1;
  }
  // Files under /proc report a size of 0, so the content is read whole and then split, without
  // asking the file for its size or its end.
  for (const QByteArray &line : status.readAll().split('\n')) {
    if (line.startsWith("VmRSS:")) {
      // From "VmRSS:     12345 kB" the label's 6 characters are dropped, then the padding, and the
      // first word, 12345, is the size in KiB.
      return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
  }
  return -1;
}

// One keep-alive HTTPS connection that keeps the cookies the server sets, as a browser does.
class WebClient {
 public:
  explicit WebClient(quint16 port) : m_port(port) {
    // Bytes are gathered as they arrive, in pieces of whatever size; take() later finds the
    // responses in them. This needs a running event loop, which the waits in exchange() must
    // provide.
    QObject::connect(&m_socket, &QSslSocket::readyRead, [this] { m_received += m_socket.readAll(); });
    // A certificate that no known authority signed, such as a self-signed one, would otherwise end
    // the handshake.
    m_socket.setPeerVerifyMode(QSslSocket::VerifyNone);
  }

  // The response's status code and body; 0 when none came.
  std::pair<int, QByteArray> exchange(const QByteArray &method, const QByteArray &path,
                                      const QByteArray &body = QByteArray()) {
    // True for the first call and after the server has closed the connection. The cookies are kept
    // over a reconnect, so the web login goes on.
    if (!m_socket.isEncrypted()) {
      // Bytes left from the former connection would otherwise be read as the start of the next
      // response.
      m_received.clear();
      // Brings the socket back to the unconnected state, also from a half-finished attempt, which
      // a new connect needs.
      m_socket.abort();
      m_socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), m_port);
      if (!waitUntil([this] { return m_socket.isEncrypted(); }, 10000)) {
        return {0, QByteArray()};
      }
    }
    QByteArray request = method + ' ' + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: keep-alive\r\n";
    if (!m_cookies.isEmpty()) {
      request += "Cookie: " + cookieHeader() + "\r\n";
    }
    if (!body.isEmpty()) {
      request += "Content-Type: application/json\r\nContent-Length: " +
                 QByteArray::number(body.size()) + "\r\n";
    }
    // Each header already ends with a line break, so the one added here makes the empty line that
    // closes the headers; the body follows as it is.
    m_socket.write(request + "\r\n" + body);
    // The status stays 0 if the wait below runs out, so callers that compare it with 200 count a
    // missing answer as a failure.
    std::pair<int, QByteArray> answer{0, QByteArray()};
    waitUntil([&] { return take(&answer); }, 20000);
    return answer;
  }

  // Called between logout and login, so that the login request does not carry the cookies of the
  // ended session.
  void forgetCookies() { m_cookies.clear(); }
  // Joins the cookies as "a=1; b=2", in the map's key order. The event socket sends the same text,
  // which ties it to the web client's login.
  QByteArray cookieHeader() const {
    QByteArray cookies;
    for (auto it = m_cookies.cbegin(); it != m_cookies.cend(); ++it) {
      cookies += (cookies.isEmpty() ? "" : "; ") + it.key() + '=' + it.value();
    }
    return cookies;
  }

 private:
  // Takes one response from the front of m_received. While it is incomplete the result is false
  // and the buffer is left alone, so it can be called again as more bytes arrive. The body's
  // length comes from Content-Length; without that header the body counts as empty.
  bool take(std::pair<int, QByteArray> *answer) {
    const qsizetype end = m_received.indexOf("\r\n\r\n");
    if (end < 0) {
      return false;
    }
    // Splitting at the line feed leaves a carriage return on each line, which trimmed() removes
    // below.
    const QList<QByteArray> lines = m_received.left(end).split('\n');
    qint64 length = 0;
    for (const QByteArray &line : lines) {
      const QByteArray trimmed = line.trimmed();
      // Header names are matched in lower case, while the values are cut from the untouched line:
      // a cookie's value must keep its case.
      if (trimmed.toLower().startsWith("content-length:")) {
        length = trimmed.mid(15).trimmed().toLongLong();
      } else if (trimmed.toLower().startsWith("set-cookie:")) {
        // From "Set-Cookie: sid=abc; Path=/" this keeps "sid=abc"; the attributes after the first
        // semicolon are dropped.
        const QByteArray pair = trimmed.mid(11).trimmed().split(';').first();
        // The cut is at the first equals sign, so "sid=ab==" gives the name "sid" and the value
        // "ab==". A cookie of the same name is replaced.
        m_cookies.insert(pair.left(pair.indexOf('=')), pair.mid(pair.indexOf('=') + 1));
      }
    }
    // The 4 is the empty line's "\r\n\r\n": with the headers ending at 120 and a length of 30, 154
    // bytes are needed. The cookies above may already be stored when this returns false; the next
    // call stores the same ones again, which changes nothing.
    if (m_received.size() < end + 4 + length) {
      return false;
    }
    // The second word of "HTTP/1.1 200 OK"; a status line without one gives 0.
    answer->first = lines.first().split(' ').value(1).toInt();
    answer->second = m_received.mid(end + 4, length);
    // Removes exactly this response, so that the next one starts at the front of the buffer.
    m_received.remove(0, end + 4 + length);
    return true;
  }

  quint16 m_port;
  QSslSocket m_socket;
  QByteArray m_received;
  QMap<QByteArray, QByteArray> m_cookies;
};

struct Native {
  std::unique_ptr<NativeTestClient> client;
  // Requests sent on the current connection, not over the whole run; connectNative() starts it
  // again at 0.
  int operations = 0;
};

// Serves the first connection and each later replacement. Assigning the new client destroys the
// former one. The steps must run in this order: connect, check the handshake, log in; the
// handshake is looked at once the connection has succeeded.
bool connectNative(Native *native, quint16 port, const QString &password) {
  native->client = std::make_unique<NativeTestClient>();
  native->operations = 0;
  if (!native->client->connectToServer(port) || native->client->handshake().isNull()) {
    return false;
  }
  const auto login = native->client->logIn(QStringLiteral("admin"), password);
  return !login.isNull() && !login->error().isError();
}

// Counts a failed step and says which it was.
void fail(qint64 *errors, const char *step, qint64 elapsedMillis) {
  ++*errors;
  // Written to stderr, so the table on stdout holds nothing but its rows. The seconds are rounded
  // down: 12999 ms prints as 12.
  std::fprintf(stderr, "%lld s: %s failed\n", elapsedMillis / 1000, step);
}

}  // namespace

int main(int argc, char *argv[]) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  // The program's name and four arguments. The exit code is 2 for wrong usage, 1 when the
  // preparation fails and 0 after a full run, whatever number of errors it counted.
  if (args.size() != 5) {
    std::fprintf(stderr, "usage: server_soak PORT PASSWORD SERVER_PID SECONDS\n");
    return 2;
  }
  const quint16 port = quint16(args.at(1).toUInt());
  const QString password = args.at(2);
  const qint64 pid = args.at(3).toLongLong();
  const qint64 seconds = args.at(4).toLongLong();
  // Built as a JSON document so that quotes or backslashes in the password are escaped. The same
  // bytes serve each later web login.
  const QByteArray credentials =
      QJsonDocument(QJsonObject{{QStringLiteral("userName"), QStringLiteral("admin")},
                                {QStringLiteral("password"), password}})
          .toJson(QJsonDocument::Compact);

  WebClient web(port);
  // Must come before the room list, which is asked for with the cookies that this answer sets.
  if (web.exchange("POST", "/api/v1/login", credentials).first != 200) {
    std::fprintf(stderr, "server_soak: the web login failed\n");
    return 1;
  }
  const auto rooms = web.exchange("GET", "/api/v1/rooms");
  // Stays 0 when the list is empty or its answer is no valid JSON, and the block further down then
  // makes a room.
  qint64 roomId = 0;
  for (const QJsonValue &room :
       QJsonDocument::fromJson(rooms.second).object().value(QStringLiteral("rooms")).toArray()) {
    roomId = qMax(roomId, room.toObject().value(QStringLiteral("roomId")).toInteger());
  }
  std::vector<Native> natives(kNativeClients);
  for (Native &native : natives) {
    if (!connectNative(&native, port, password)) {
      std::fprintf(stderr, "server_soak: the native login failed\n");
      return 1;
    }
  }
  // The first native client is already logged in as the administrator, so it creates the peer and
  // then the private room with that peer.
  if (roomId == 0) {
    NativeTestClient *admin = natives.front().client.get();
    const auto peer =
        admin
            ->sendAndWaitForResponse(CreateUserRequest(admin->nextRequestId(),
                                                       QStringLiteral("soakpeer"),
                                                       QStringLiteral("Soak-Peer-Passw0rd"),
                                                       UserProperties()))
            .dynamicCast<CreateUserResponse>();
    const auto room =
        peer.isNull() ? nullptr
                      : admin
                            ->sendAndWaitForResponse(CreatePrivateRoomRequest(
                                admin->nextRequestId(), peer->createdUser().userId()))
                            .dynamicCast<CreatePrivateRoomResponse>();
    // A null room covers both steps: without a peer the room is not asked for at all.
    if (room.isNull() || room->error().isError()) {
      std::fprintf(stderr, "server_soak: no room could be made\n");
      return 1;
    }
    roomId = room->createdRoomId();
  }
  const QByteArray roomPath = "/api/v1/rooms/" + QByteArray::number(roomId) + "/messages";

  // The event socket: what it reads is counted, so that it keeps reading.
  qint64 events = 0;
  QWebSocket eventSocket;
  QObject::connect(&eventSocket, &QWebSocket::textMessageReceived, [&] { ++events; });
  QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
  tls.setPeerVerifyMode(QSslSocket::VerifyNone);
  // Set once, the configuration stays with the socket for each later open().
  eventSocket.setSslConfiguration(tls);

  // Started after the logins and the room, so SECONDS covers the traffic alone.
  QElapsedTimer elapsed;
  elapsed.start();
  qint64 operations = 0;
  qint64 errors = 0;
  // Starting at 0 gives a first row before any traffic, the baseline for the memory. Adding a
  // fixed step keeps the schedule: a report made at 10030 ms is followed by one due at 20000, not
  // 20030.
  qint64 nextReportMillis = 0;
  qint64 nextEventSocketMillis = 0;
  int webOperations = 0;
  // Raised before each use and shared by the native clients, so no two requests of this loop have
  // the same id.
  qint32 requestId = 1;
  std::printf("seconds operations errors events rss_kib\n");
  // Checked between passes; a pass under way is finished, so the run can last somewhat longer than
  // SECONDS.
  while (elapsed.elapsed() < seconds * 1000) {
    if (elapsed.elapsed() >= nextReportMillis) {
      std::printf("%lld %lld %lld %lld %lld\n", elapsed.elapsed() / 1000, operations, errors,
                  events, residentKiB(pid));
      // Output that goes to a file or a pipe is buffered, and without the flush the rows would
      // show up late.
      std::fflush(stdout);
      nextReportMillis += 10000;
    }
    if (elapsed.elapsed() >= nextEventSocketMillis) {
      // A fresh event socket each minute, with the current login cookie.
      eventSocket.abort();
      // This request is not added to the operations, though its failure is counted as an error.
      const auto status = web.exchange("GET", "/api/v1/status");
      if (status.first != 200) fail(&errors, "status", elapsed.elapsed());
      QNetworkRequest upgrade(QUrl(QStringLiteral("wss://127.0.0.1:%1/api/v1/events").arg(port)));
      upgrade.setRawHeader("Cookie", web.cookieHeader());
      // Returns before the connection stands; the upgrade is completed while later waits run the
      // event loop.
      eventSocket.open(upgrade);
      nextEventSocketMillis += 60000;
    }
    for (Native &native : natives) {
      if (native.operations >= kNativeOperationsPerConnection &&
          !connectNative(&native, port, password)) {
        fail(&errors, "native login", elapsed.elapsed());
        continue;
      }
      const auto created = native.client->sendAndWaitForResponse(CreateTextMessageRequest(
          ++requestId, roomId, 0, TextMessageType::Regular, TextMarkupType::TextPlain,
          QStringLiteral("soak message %1").arg(operations), QByteArray()));
      if (created.isNull() || created->error().isError()) fail(&errors, "native message", elapsed.elapsed());
      const auto pong = native.client->sendAndWaitForResponse(
          TcpPingRequest(++requestId, currentUtcMillis(), 0));
      if (pong.isNull()) fail(&errors, "native ping", elapsed.elapsed());
      // Both requests count as done whether or not they succeeded; the errors column tells how
      // many failed.
      native.operations += 2;
      operations += 2;
    }
    const QByteArray content = QJsonDocument(QJsonObject{
        {QStringLiteral("content"), QStringLiteral("web soak message %1").arg(operations)}})
                                   .toJson(QJsonDocument::Compact);
    if (web.exchange("POST", roomPath, content).first != 200) fail(&errors, "web message", elapsed.elapsed());
    if (web.exchange("GET", roomPath + "?limit=20").first != 200) fail(&errors, "web page", elapsed.elapsed());
    operations += 2;
    webOperations += 2;
    if (webOperations >= kWebOperationsPerLogin) {
      // The order matters: the logout needs the old cookies, which are dropped before the new
      // login stores its own.
      if (web.exchange("POST", "/api/v1/logout").first != 200) fail(&errors, "web logout", elapsed.elapsed());
      web.forgetCookies();
      if (web.exchange("POST", "/api/v1/login", credentials).first != 200) fail(&errors, "web login", elapsed.elapsed());
      operations += 2;
      webOperations = 0;
      // The event socket follows the new login at its next minute.
    }
    // A local event loop instead of a sleep, so that the event socket is still read during the
    // pause.
    QEventLoop pause;
    QTimer::singleShot(kPauseMillis, &pause, &QEventLoop::quit);
    pause.exec();
  }
  // A closing row, because the end of the run need not fall on a report time.
  std::printf("%lld %lld %lld %lld %lld\n", elapsed.elapsed() / 1000, operations, errors, events,
              residentKiB(pid));
  return 0;
}
