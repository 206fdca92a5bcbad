#include "impl/WebSocketConnection.h"

#include <QDebug>
#include <QSslSocket>
#include <QTimer>
#include <QWebSocket>

#include "Engine.h"
#include "MorvekServer.h"
#include "TurnCommitGate.h"
#include "impl/WebSocketEventContext.h"

namespace http_request_processor_impl {

WebSocketConnection::WebSocketConnection(QWebSocket *webSocket, UserSession *userSession,
                                         QObject *parent)
    : QObject(parent),
      m_webSocket(webSocket),
      m_userSession(userSession),
      m_userId(userSession->userId()),
      m_engine(userSession->server()->engine()) {
  m_webSocket->setParent(this);
  connect(m_webSocket, &QWebSocket::disconnected, this, &WebSocketConnection::disconnected);
  // Before connecting: the share must hear of each event first.
  m_eventShare = WebSocketEventShare::instance(m_engine);
  connect(m_engine, &Engine::engineEvent, this, &WebSocketConnection::onEngineEvent);
}

void WebSocketConnection::setOutgoingLimit(QTcpSocket *tcpSocket, qint64 limitBytes,
                                           int graceMillis) {
  m_tcpSocket = tcpSocket;
  m_outgoingLimitBytes = limitBytes;
  m_overLimitGraceMillis = graceMillis;
}

qint64 WebSocketConnection::queuedBytes() const {
  qint64 queued = m_webSocket->bytesToWrite();
  if (auto *socket = qobject_cast<QSslSocket *>(m_tcpSocket.data())) {
    queued += socket->encryptedBytesToWrite();
  }
  return queued;
}

void WebSocketConnection::send(const QStringList &texts) {
  if (m_isOverLimit) {
    return;
  }
  if (m_outgoingLimitBytes < 0 || queuedBytes() < m_outgoingLimitBytes) {
    for (const QString &text : texts) {
      m_webSocket->sendTextMessage(text);
    }
    return;
  }
  // A client that does not read would otherwise hold any amount of the server's memory.
  m_isOverLimit = true;
  qWarning() << "WebSocket outgoing queue above its limit, closing:" << queuedBytes();
  m_webSocket->close(QWebSocketProtocol::CloseCodePolicyViolated,
                     QStringLiteral("Outgoing queue limit exceeded"));
  // What is queued cannot be cut out of a TLS stream; the socket goes with it once the close
  // frame has had its chance.
  QTimer::singleShot(m_overLimitGraceMillis, m_webSocket, &QWebSocket::abort);
}

void WebSocketConnection::onEngineEvent(const EngineEvent &engineEvent) {
  // The session is looked at only when there is something to send: most events concern other
  // users, and reaching the session of each connection is what would cost then.
  m_eventShare->serve(engineEvent);
  WebSocketEventContext context(m_userId, m_engine, m_eventShare);
  const QList<JsonEvent> events = jsonEventsFromEngineEvent(context, engineEvent);
  if (events.isEmpty() || m_userSession.isNull()) {
    return;
  }
  QStringList texts;
  for (const JsonEvent &event : events) {
    texts.append(event.toText());
  }
  TurnCommitGate &gate = TurnCommitGate::current();
  if (!gate.isHolding()) {
    send(texts);
    return;
  }
  // An event of a turn whose writes are not stored yet waits for them; after a failure it goes
  // nowhere.
  gate.send([self = QPointer<WebSocketConnection>(this), texts] {
    if (!self.isNull()) {
      self->send(texts);
    }
  });
}

}  // namespace http_request_processor_impl
