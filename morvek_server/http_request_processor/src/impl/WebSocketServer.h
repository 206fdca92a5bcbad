#pragma once

#include <QList>
#include <QPointer>
#include <QSet>
#include <QTcpSocket>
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

  // Upgrades the socket (QWebSocketServer::handleConnection), whose queue of bytes to send the
  // connection then watches.
  void takeConnection(QTcpSocket *tcpSocket);

  // An event that finds this many bytes or more still queued for one socket is not sent: the
  // socket is closed with 1008 and, after the grace for its close frame, dropped with its queue.
  // What was queued before the event counts, not the event itself, so that a client that reads
  // takes any one event whatever its size. The setting kOutgoingLimitSettingKey (a positive
  // number of bytes, in the "[General]" section) replaces the default.
  static constexpr qint64 kDefaultOutgoingLimitBytes = 1024 * 1024;
  static constexpr const char *kOutgoingLimitSettingKey = "webSocketOutgoingLimitBytes";
  static constexpr int kDefaultOverLimitGraceMillis = 5000;
  void setOutgoingLimit(qint64 bytes, int graceMillis) {
    m_outgoingLimitBytes = bytes;
    m_overLimitGraceMillis = graceMillis;
  }

 private slots:
  void onNewConnection();

 private:
  MorvekServer *m_server;
  QSet<WebSocketConnection *> m_connections;
  // Handed to Qt and not upgraded yet, to be matched with their WebSocket by the peer.
  QList<QPointer<QTcpSocket>> m_upgrading;
  qint64 m_outgoingLimitBytes = kDefaultOutgoingLimitBytes;
  int m_overLimitGraceMillis = kDefaultOverLimitGraceMillis;
};

}  // namespace http_request_processor_impl
