#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QNetworkDatagram>
#include <QSharedPointer>
#include <QUdpSocket>
#include <QtGlobal>

#include "core/NetworkMessage.h"

class QThread;

namespace test_support {

// The UDP side of a native client on 127.0.0.1: sends datagrams in the relay's format, sealed
// with its session's key, and opens what the relay sends back. Sending needs no event loop;
// waiting runs it.
class UdpTestClient {
 public:
  // Sends from a free port of the local address.
  UdpTestClient(const QByteArray &userSessionId, const QByteArray &udpCryptKey,
                const QHostAddress &localAddress = QHostAddress::LocalHost);

  const QByteArray &userSessionId() const { return m_userSessionId; }
  const QByteArray &userSessionIdHash() const { return m_userSessionIdHash; }
  const QByteArray &udpCryptKey() const { return m_udpCryptKey; }
  quint16 localPort() const { return m_socket.localPort(); }

  // The payload a client sends: its session id hash, then the sealed session id and message.
  QByteArray datagramOf(const client_server_protocol::NetworkMessage &message) const;
  // The same with any inner session id and message bytes.
  QByteArray datagramOf(const QByteArray &innerUserSessionId,
                        const QByteArray &messageBytes) const;

  void send(const client_server_protocol::NetworkMessage &message, quint16 port,
            const QHostAddress &address = QHostAddress::LocalHost);
  void sendRaw(const QByteArray &payload, quint16 port,
               const QHostAddress &address = QHostAddress::LocalHost);

  // Runs the event loop until a datagram is there (false after the limit).
  bool waitForDatagram(int limitMillis = 20000);
  bool hasPendingDatagram() { return m_socket.hasPendingDatagrams(); }
  // The next datagram opened: null when none is pending or it is not sealed for this session.
  QSharedPointer<client_server_protocol::NetworkMessage> takeMessage();
  // Where the last taken datagram came from.
  const QNetworkDatagram &lastDatagram() const { return m_lastDatagram; }

 private:
  QByteArray m_userSessionId;
  QByteArray m_userSessionIdHash;
  QByteArray m_udpCryptKey;
  QUdpSocket m_socket;
  QNetworkDatagram m_lastDatagram;
};

// Returns once the thread's event loop has handled every event posted to it before the call.
void waitForPostedEvents(QThread *thread);

}  // namespace test_support
