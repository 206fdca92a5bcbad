#pragma once

#include <QByteArray>
#include <QHash>
#include <QMultiHash>
#include <QObject>
#include <QTimer>
#include <QtGlobal>

#include "TcpConnection.h"
#include "TcpConnectionList.h"

class QTcpSocket;

// Owner and index of every native connection, by connection id and by user session id. The
// first pool starts the process's socket-worker threads. Main thread only.
class TcpConnectionPool : public QObject {
  Q_OBJECT

 public:
  explicit TcpConnectionPool(QObject *parent);

  // Takes a framed-record socket from the listener.
  void onNewDataFrameConnection(QTcpSocket *socket);

  // Null when there is no such live connection.
  TcpConnection *connectionById(const QByteArray &connectionId) const;
  // Most recently bound first.
  TcpConnectionList connectionsByUserSessionId(const QByteArray &userSessionId) const;
  qsizetype connectionCount() const { return m_connectionsById.size(); }

  // 45000 ms unless a test shortens it; applies to later connections.
  qint64 pingTimeoutMillis() const { return m_pingTimeoutMillis; }
  void setPingTimeoutMillis(qint64 pingTimeoutMillis) { m_pingTimeoutMillis = pingTimeoutMillis; }

 signals:
  void connectionCreated(TcpConnection *connection);
  void userSessionIdSet(TcpConnection *connection);
  // The connection is still indexed.
  void connectionIsAboutToBeDestroyed(TcpConnection *connection);
  void connectionDestroyed();
  void networkMessage(const client_server_protocol::NetworkMessage &networkMessage,
                      TcpConnection *signalSender);

 private slots:
  void onUserSessionIdSet(TcpConnection *signalSender);
  void onConnectionIsAboutToBeDestroyed(TcpConnection *connection);

 private:
  void returnMemoryOnceACrowdHasLeft();

  QHash<QByteArray, TcpConnection *> m_connectionsById;
  QMultiHash<QByteArray, TcpConnection *> m_connectionsByUserSessionId;
  qint64 m_pingTimeoutMillis = TcpConnection::kDefaultPingTimeoutMillis;
  // The most connections at once since memory was last given back.
  qsizetype m_connectionCountPeak = 0;
  QTimer m_memoryReturnTimer;
};
