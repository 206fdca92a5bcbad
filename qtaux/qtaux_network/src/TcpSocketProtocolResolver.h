#pragma once

#include <QObject>
#include <QPointer>
#include <QTcpSocket>

// Tells from the first bytes of a new connection which protocol it speaks, without consuming
// them. Deletes the socket with itself unless the socket has been taken; it ends early, and
// silently, when the socket disconnects or is destroyed or the time-out passes.
class TcpSocketProtocolResolver : public QObject {
  Q_OBJECT

 public:
  enum Protocol {
    Undefined = 0,
    DataFrame = 1,
    Http = 2,
    WebSocket = 3,
    SslHandshake = 4,
    Unknown = 5,
  };

  static constexpr qint64 defaultTimeoutMillis = 10000;

  // Tries at once; while more bytes are needed it waits for them until the time-out, counted
  // from now.
  TcpSocketProtocolResolver(QTcpSocket *socket, QObject *parent,
                            qint64 timeoutMillis = defaultTimeoutMillis);
  ~TcpSocketProtocolResolver() override;

  Protocol protocol() const { return m_protocol; }
  // The socket (null when it is gone); from now on the resolver leaves it alone.
  QTcpSocket *takeSocket();

  // Undefined while fewer than 8 bytes are there.
  static Protocol sniffProtocol(QTcpSocket *socket);
  // For a GET: WebSocket once both upgrade header lines have come, exactly written, before the
  // blank line; Http at a blank line before that; Unknown when no decision is found in the
  // first 32769 bytes.
  static Protocol detectWebSocketUpgrade(QTcpSocket *socket);

 signals:
  // Once, on an event-loop turn after the decision.
  void resolved();

 public slots:
  // True when done: resolved, or the resolver is being discarded.
  bool tryResolveProtocol();

 private:
  QPointer<QTcpSocket> m_socket;
  Protocol m_protocol = Undefined;
};
