#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>

#include "UserSession.h"

class Engine;
class EngineEvent;
class QTcpSocket;
class QWebSocket;

namespace http_request_processor_impl {

class WebSocketEventShare;

// One open WebSocket of the web client: sends its user, as JSON text frames, the changes of
// every engine event that the user may see, each once the turn that raised it is committed
// (TurnCommitGate). Frames from the client are ignored. Main thread only.
class WebSocketConnection : public QObject {
  Q_OBJECT

 public:
  // The socket becomes a child of the connection; the session is not owned.
  WebSocketConnection(QWebSocket *webSocket, UserSession *userSession, QObject *parent);

  QWebSocket *webSocket() const { return m_webSocket; }

  // The socket under the WebSocket (null when unknown) holds the queue, encrypted, that the
  // limit bounds.
  void setOutgoingLimit(QTcpSocket *tcpSocket, qint64 limitBytes, int graceMillis);

 signals:
  void disconnected();

 public slots:
  // Nothing is sent once the session has ended.
  void onEngineEvent(const EngineEvent &engineEvent);

 private:
  // The frames of one event; none when the queue before them is at the limit.
  void send(const QStringList &texts);
  qint64 queuedBytes() const;

  QWebSocket *m_webSocket;
  QPointer<QTcpSocket> m_tcpSocket;
  qint64 m_outgoingLimitBytes = -1;
  int m_overLimitGraceMillis = 0;
  bool m_isOverLimit = false;
  QPointer<UserSession> m_userSession;
  // The session's, kept to sort out the events of other users without reaching the session.
  qint64 m_userId;
  Engine *m_engine;
  // A child of the engine, which outlives the events it raises.
  WebSocketEventShare *m_eventShare;
};

}  // namespace http_request_processor_impl
