/*
 * Takes TCP sockets handed over by the caller, lets Qt perform the WebSocket handshake on them,
 * and keeps those that belong to a live user session. A socket waits in a list from takeConnection
 * until its upgrade is announced; onNewConnection then checks the origin, then the session cookie,
 * and finds the waiting socket again by its peer. What passes becomes a WebSocketConnection, which
 * is held in a set until it disconnects or its session is destroyed.
 */
#include "impl/WebSocketServer.h"

#include <QSettings>

#include <QDebug>
#include <QNetworkRequest>
#include <QWebSocket>

#include "ByteArrayUtil.h"
#include "HttpCookie.h"
#include "HttpHeaders.h"
#include "HttpNameValuePair.h"
#include "LogFloodLimit.h"
#include "MorvekServer.h"
#include "UserSession.h"
#include "UserSessionPool.h"
#include "impl/MorvekUserSessionIdCookie.h"
#include "impl/RequestOrigin.h"
#include "impl/WebSocketConnection.h"

namespace http_request_processor_impl {
namespace {

// Brings Qt's raw headers into the list that the header and cookie look-ups take. Latin-1 maps
// each byte to one character, so no byte is lost.
QList<HttpNameValuePair> upgradeHeaders(const QWebSocket &webSocket) {
  QList<HttpNameValuePair> headers;
  const QNetworkRequest request = webSocket.request();
  for (const QByteArray &name : request.rawHeaderList()) {
    headers.append(HttpNameValuePair(QString::fromLatin1(name),
                                     QString::fromLatin1(request.rawHeader(name))));
  }
  return headers;
}

// A page may open a WebSocket to any origin and the browser adds the cookie when the origin is
// of the same site, so an upgrade that names an origin must name the server's own.
bool isRefusedCrossOrigin(const QWebSocket &webSocket) {
  const QList<HttpNameValuePair> headers = upgradeHeaders(webSocket);
  const QString origin = findHttpHeaderValue(headers, QStringLiteral("Origin"));
  // No Origin is no refusal: clients other than browsers may leave it out, and the session cookie
  // is still required of them.
  if (origin.isEmpty()) {
    return false;
  }
  // Origin names a web scheme, not a WebSocket one: a page from https opens wss, so wss is
  // compared as https.
  const QString ownScheme = webSocket.requestUrl().scheme() == QLatin1String("wss")
                                ? QStringLiteral("https")
                                : QStringLiteral("http");
  if (isSameOrigin(origin, ownScheme, findHttpHeaderValue(headers, QStringLiteral("Host")))) {
    return false;
  }
  // Static, so one limit covers the refusals of all connections together.
  static LogFloodLimit s_limit;
  if (const LogFloodLimit::Admission admission = s_limit.admit()) {
    qWarning().noquote() << "Refused a cross-origin WebSocket upgrade from Origin" << origin
                         << admission;
  }
  return true;
}

}  // namespace

WebSocketServer::WebSocketServer(MorvekServer *server, QObject *parent)
    : QWebSocketServer(QStringLiteral("Morvek WebSocket Server"), QWebSocketServer::SecureMode,
                       parent),
      m_server(server) {
  bool isNumber = false;
  const qint64 limit =
      QSettings().value(QLatin1StringView(kOutgoingLimitSettingKey)).toLongLong(&isNumber);
  // A setting that is missing, not a number, zero or negative leaves the default in place.
  if (isNumber && limit > 0) {
    m_outgoingLimitBytes = limit;
  }
  connect(this, &QWebSocketServer::newConnection, this, &WebSocketServer::onNewConnection);
}

WebSocketServer::~WebSocketServer() = default;

UserSession *WebSocketServer::authenticate(const QWebSocket &webSocket) const {
  // Several cookies may bear the name. One that is valid hex but names no live session lets the
  // next be tried, while one that is not hex ends the search.
  for (const HttpCookie &cookie : parseHttpCookies(upgradeHeaders(webSocket))) {
    if (cookie.name() != MorvekUserSessionIdCookie::kName) {
      continue;
    }
    QByteArray userSessionId;
    if (!ByteArrayUtil::fromHex(cookie.value().toLatin1(), &userSessionId)) {
      static LogFloodLimit s_limit;
      if (const LogFloodLimit::Admission admission = s_limit.admit()) {
        qCritical() << "Cannot parse userSessionIdHex:" << cookie.value() << admission;
      }
      return nullptr;
    }
    if (UserSession *session =
            m_server->userSessionPool()->userSessionByUserSessionId(userSessionId)) {
      return session;
    }
  }
  return nullptr;
}

void WebSocketServer::takeConnection(QTcpSocket *tcpSocket) {
  // Sockets destroyed before their upgrade leave null pointers behind; dropping them here keeps
  // the list from growing with each failed handshake.
  m_upgrading.removeIf([](const QPointer<QTcpSocket> &socket) { return socket.isNull(); });
  // Listed before the handover, so that onNewConnection can find it however soon the upgrade
  // completes.
  m_upgrading.append(tcpSocket);
  handleConnection(tcpSocket);
}

void WebSocketServer::onNewConnection() {
  QWebSocket *webSocket = nextPendingConnection();
  if (webSocket == nullptr) {
    return;
  }
  if (isRefusedCrossOrigin(*webSocket)) {
    // The server is the socket's parent, so without this a refused socket would stay in memory
    // until the server goes. It is connected before close() so that the signal is not missed.
    connect(webSocket, &QWebSocket::disconnected, webSocket, &QObject::deleteLater);
    webSocket->close(QWebSocketProtocol::CloseCodePolicyViolated,
                     QStringLiteral("Cross-origin request refused"));
    return;
  }
  UserSession *session = authenticate(*webSocket);
  if (session == nullptr) {
    connect(webSocket, &QWebSocket::disconnected, webSocket, &QObject::deleteLater);
    webSocket->close(QWebSocketProtocol::CloseCodePolicyViolated,
                     QStringLiteral("Authentication failed"));
    return;
  }
  QTcpSocket *tcpSocket = nullptr;
  for (qsizetype i = 0; i < m_upgrading.size(); ++i) {
    QTcpSocket *candidate = m_upgrading.at(i);
    // Both parts are needed: two tabs on one machine share the address and differ in the port. The
    // pointer is tested first, as the socket may have been destroyed meanwhile.
    if (candidate != nullptr && candidate->peerPort() == webSocket->peerPort() &&
        candidate->peerAddress() == webSocket->peerAddress()) {
      tcpSocket = candidate;
      m_upgrading.removeAt(i);
      break;
    }
  }
  auto *connection = new WebSocketConnection(webSocket, session, this);
  connection->setOutgoingLimit(tcpSocket, m_outgoingLimitBytes, m_overLimitGraceMillis);
  connect(connection, &WebSocketConnection::disconnected, this, [this, connection] {
    // Taken out of the set before the deletion, so that connections() does not hand out a dying
    // object.
    m_connections.remove(connection);
    connection->deleteLater();
  });
  // Ends the channel with its session, for instance at sign-out. The connection is the context
  // object, so the link goes when the connection does.
  connect(session, &QObject::destroyed, connection, [webSocket] {
    webSocket->close(QWebSocketProtocol::CloseCodeNormal, QString());
  });
  m_connections.insert(connection);
}

}  // namespace http_request_processor_impl
