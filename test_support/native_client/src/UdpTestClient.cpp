/*
 * Seals and opens the datagrams of one session. An outgoing payload is two nested argument lists:
 * the outer one holds the session id hash and the encrypted inner one, which holds the session id
 * and the message bytes. Incoming datagrams are decrypted whole, as no hash stands before the
 * sealed part.
 */
#include "UdpTestClient.h"

#include <QMetaObject>
#include <QObject>
#include <QThread>

#include "AesCrypt.h"
#include "ArgList.h"
#include "NativeTestClient.h"

using client_server_protocol::NetworkMessage;

namespace test_support {

UdpTestClient::UdpTestClient(const QByteArray &userSessionId, const QByteArray &udpCryptKey,
                             const QHostAddress &localAddress)
    : m_userSessionId(userSessionId),
      m_userSessionIdHash(client_server_protocol::computeUserSessionIdHash(userSessionId)),
      m_udpCryptKey(udpCryptKey) {
  // Port 0 lets the system pick a free port, which localPort then gives.
  m_socket.bind(localAddress, 0);
}

QByteArray UdpTestClient::datagramOf(const NetworkMessage &message) const {
  return datagramOf(m_userSessionId, message.toByteArray(false));
}

QByteArray UdpTestClient::datagramOf(const QByteArray &innerUserSessionId,
                                     const QByteArray &messageBytes) const {
  ArgList inner;
  inner.addByteArray(innerUserSessionId);
  inner.addByteArray(messageBytes);
  ArgList outer;
  outer.addByteArray(m_userSessionIdHash);
  outer.addByteArray(AesCrypt().encrypt(inner.toByteArray(), m_udpCryptKey));
  return outer.toByteArray();
}

void UdpTestClient::send(const NetworkMessage &message, quint16 port,
                         const QHostAddress &address) {
  sendRaw(datagramOf(message), port, address);
}

void UdpTestClient::sendRaw(const QByteArray &payload, quint16 port,
                            const QHostAddress &address) {
  m_socket.writeDatagram(payload, address, port);
}

bool UdpTestClient::waitForDatagram(int limitMillis) {
  return waitUntil([this] { return m_socket.hasPendingDatagrams(); }, limitMillis);
}

QSharedPointer<NetworkMessage> UdpTestClient::takeMessage() {
  if (!m_socket.hasPendingDatagrams()) {
    return {};
  }
  // The datagram leaves the socket and becomes lastDatagram even when it cannot be opened below.
  m_lastDatagram = m_socket.receiveDatagram();
  ArgList inner;
  QByteArray userSessionId;
  QByteArray messageBytes;
  if (!ArgList::fromByteArray(AesCrypt().decrypt(m_lastDatagram.data(), m_udpCryptKey),
                              &inner) ||
      !inner.getByteArray(0, &userSessionId) || userSessionId != m_userSessionId ||
      !inner.getByteArray(1, &messageBytes)) {
    return {};
  }
  return QSharedPointer<NetworkMessage>(NetworkMessage::createFromByteArray(messageBytes));
}

void waitForPostedEvents(QThread *thread) {
  auto *probe = new QObject;
  probe->moveToThread(thread);
  // Events of equal priority run in posting order, so the empty call comes after those already
  // queued. The thread must be running its event loop and must not be the caller's own, or this
  // blocks for good.
  QMetaObject::invokeMethod(probe, [] {}, Qt::BlockingQueuedConnection);
  // The probe now belongs to the other thread, so it is deleted there.
  probe->deleteLater();
}

}  // namespace test_support
