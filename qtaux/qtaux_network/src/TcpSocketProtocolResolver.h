#pragma once

#include <QByteArrayView>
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
  // A GET is given up on once this much is buffered without a decision; while resolving, the
  // socket buffers no more than this.
  static constexpr qsizetype upgradeSearchLimit = 32769;

  // Where the search for the upgrade header lines stands, so every byte is looked at once.
  struct UpgradeScan {
    qsizetype nextLineStart = 0;
    bool hasUpgradeHeader = false;
    bool hasConnectionHeader = false;
  };

  // Tries at once; while more bytes are needed it waits for them until the time-out, counted
  // from now.
  TcpSocketProtocolResolver(QTcpSocket *socket, QObject *parent,
                            qint64 timeoutMillis = defaultTimeoutMillis);
  ~TcpSocketProtocolResolver() override;

  Protocol protocol() const { return m_protocol; }
  // The socket (null when it is gone), its read buffer unbounded again; from now on the resolver
  // leaves it alone.
  QTcpSocket *takeSocket();

  // The decision on the bytes buffered so far (of which the scan has seen a prefix before):
  // Undefined while more are needed.
  static Protocol resolveProtocol(QByteArrayView buffered, UpgradeScan *scan);
  // Undefined while fewer than 8 bytes are there, and for a GET.
  static Protocol sniffProtocol(QByteArrayView head);
  // For the bytes of a GET, of which the scan has seen a prefix before: at the blank line,
  // WebSocket when "Upgrade: websocket" and a Connection line listing "upgrade" have come
  // before it (names, the value and the token in any letter case), Http otherwise;
  // Unknown when no decision is found in the first 32769 bytes. Only lines ending in CRLF count.
  static Protocol detectWebSocketUpgrade(QByteArrayView bytes, UpgradeScan *scan);

 signals:
  // Once: on a later event-loop turn when the constructor made the decision, otherwise at once,
  // inside the socket's readyRead. A receiver must not delete the resolver there (deleteLater
  // is fine), and one that moves the socket to another thread does it on a later turn.
  void resolved();

 public slots:
  // True when done: resolved, or the resolver is being discarded.
  bool tryResolveProtocol();

 private:
  QPointer<QTcpSocket> m_socket;
  Protocol m_protocol = Undefined;
  bool m_isConstructing = false;
  UpgradeScan m_upgradeScan;
};
