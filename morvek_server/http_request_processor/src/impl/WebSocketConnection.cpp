#include "impl/WebSocketConnection.h"

#include <QWebSocket>

#include "Engine.h"
#include "MorvekServer.h"
#include "impl/WebSocketEventContext.h"

namespace http_request_processor_impl {

WebSocketConnection::WebSocketConnection(QWebSocket *webSocket, UserSession *userSession,
                                         QObject *parent)
    : QObject(parent), m_webSocket(webSocket), m_userSession(userSession) {
  m_webSocket->setParent(this);
  connect(m_webSocket, &QWebSocket::disconnected, this, &WebSocketConnection::disconnected);
  Engine *engine = userSession->server()->engine();
  // Before connecting: the share must hear of each event first.
  m_eventShare = WebSocketEventShare::instance(engine);
  connect(engine, &Engine::engineEvent, this, &WebSocketConnection::onEngineEvent);
}

void WebSocketConnection::onEngineEvent(const EngineEvent &engineEvent) {
  if (m_userSession.isNull()) {
    return;
  }
  m_eventShare->serve(engineEvent);
  WebSocketEventContext context(m_userSession->userId(), m_userSession->server()->engine(),
                                m_eventShare);
  for (const JsonEvent &event : jsonEventsFromEngineEvent(context, engineEvent)) {
    m_webSocket->sendTextMessage(event.toText());
  }
}

}  // namespace http_request_processor_impl
