#include "impl/WebSocketConnection.h"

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

void WebSocketConnection::onEngineEvent(const EngineEvent &engineEvent) {
  // The session is looked at only when there is something to send: most events concern other
  // users, and reaching the session of each connection is what would cost then.
  m_eventShare->serve(engineEvent);
  WebSocketEventContext context(m_userId, m_engine, m_eventShare);
  const QList<JsonEvent> events = jsonEventsFromEngineEvent(context, engineEvent);
  if (events.isEmpty() || m_userSession.isNull()) {
    return;
  }
  TurnCommitGate &gate = TurnCommitGate::current();
  for (const JsonEvent &event : events) {
    if (!gate.isHolding()) {
      m_webSocket->sendTextMessage(event.toText());
      continue;
    }
    // An event of a turn whose writes are not stored yet waits for them; after a failure it
    // goes nowhere.
    gate.send([socket = QPointer<QWebSocket>(m_webSocket), text = event.toText()] {
      if (!socket.isNull()) {
        socket->sendTextMessage(text);
      }
    });
  }
}

}  // namespace http_request_processor_impl
