#pragma once

#include <QSet>
#include <QWebSocketServer>

class MorvekServer;
class QWebSocket;
class UserSession;

namespace http_request_processor_impl {

class WebSocketConnection;

// The opening handshake of the web client's WebSocket on sockets that the shared port hands
// over (QWebSocketServer::handleConnection; it never listens itself), and the connections that
// pass it: only an upgrade whose session cookie names a live user session stays open. Main
// thread only.
class WebSocketServer : public QWebSocketServer {
  Q_OBJECT

 public:
  // The server object is not owned and must outlive this one.
  WebSocketServer(MorvekServer *server, QObject *parent);
  ~WebSocketServer() override;

  // The live session that the upgrade request's cookie names; null when there is none.
  // Unlike the web API it accepts no other credential and does not count as activity.
  UserSession *authenticate(const QWebSocket &webSocket) const;

  const QSet<WebSocketConnection *> &connections() const { return m_connections; }

 private slots:
  void onNewConnection();

 private:
  MorvekServer *m_server;
  QSet<WebSocketConnection *> m_connections;
};

}  // namespace http_request_processor_impl
