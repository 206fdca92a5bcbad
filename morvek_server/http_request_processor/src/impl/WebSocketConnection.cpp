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
  connect(userSession->server()->engine(), &Engine::engineEvent, this,
          &WebSocketConnection::onEngineEvent);
}

void WebSocketConnection::onEngineEvent(const EngineEvent &engineEvent) {
  if (m_userSession.isNull()) {
    return;
  }
  WebSocketEventContext context(m_userSession->userId(), m_userSession->server()->engine());
  for (const JsonEvent &event : jsonEventsFromEngineEvent(context, engineEvent)) {
    m_webSocket->sendTextMessage(event.toText());
  }
}

}  // namespace http_request_processor_impl
