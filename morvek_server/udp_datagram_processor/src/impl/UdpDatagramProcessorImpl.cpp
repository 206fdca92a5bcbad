/*
 * Opens sealed datagrams from the sessions and sends voice on to each listener, sealed with that
 * listener's own key. processDatagram() finds the session by the hash in the clear, refuses
 * replays, decrypts and compares the session id inside; only then does it change the session's
 * state and act on the message. Ping answers and relayed frames both leave through
 * sendToUdpConnection(). On Linux that gathers IPv4 datagrams in m_sendBatch, which
 * processDatagram() flushes at its end.
 */
#include "impl/UdpDatagramProcessorImpl.h"

#include <QCoreApplication>
#include <QDebug>
#include <QHostAddress>
#include <QTimer>
#include <QUdpSocket>
#include <memory>

#include "ArgList.h"
#include "NetworkMessageStatistician.h"
#include "core/NetworkMessage.h"
#include "diagnostics/ping/UdpPingRequest.h"
#include "diagnostics/ping/UdpPingResponse.h"
#include "impl/UdpConnection.h"
#include "impl/UdpConnectionPool.h"
#include "impl/UdpDatagramDispatcher.h"
#include "impl/UdpSendBatch.h"
#include "voip/AudioFrameEvent.h"
#include "voip/OpusFrameEvent.h"
#include "voip/TransmitAudioFrameCommand.h"
#include "voip/TransmitOpusFrameCommand.h"

using client_server_protocol::AudioFrameEvent;
using client_server_protocol::NetworkMessage;
using client_server_protocol::NetworkMessageType;
using client_server_protocol::OpusFrameEvent;
using client_server_protocol::ResponseError;
using client_server_protocol::TransmitAudioFrameCommand;
using client_server_protocol::TransmitOpusFrameCommand;
using client_server_protocol::UdpPingRequest;
using client_server_protocol::UdpPingResponse;

namespace udp_datagram_processor_impl {

namespace {

// Larger than any UDP payload, so nothing is cut, and no extra call asks for each size.
constexpr qint64 kMaxDatagramSize = 65536;

// A message's bytes as the second item of what is sealed, encoded once for every recipient.
QByteArray messageItemOf(const QByteArray &messageBytes) {
  ArgList item;
  item.addByteArray(messageBytes);
  return item.toByteArray();
}

}  // namespace

UdpDatagramProcessorImpl::UdpDatagramProcessorImpl()
    : m_sendBatch(std::make_unique<UdpSendBatch>()) {
  // Made before the dispatcher, which is given its pointer.
  m_udpConnectionPool = new UdpConnectionPool(this);
  m_udpDatagramDispatcher = new UdpDatagramDispatcher(m_udpConnectionPool, this);
  m_socket = new QUdpSocket(this);
  m_statistician = new NetworkMessageStatistician(this);
  m_statistician->setObjectName(QStringLiteral("[UDP] NetworkMessageStatistician"));
  connect(m_socket, &QUdpSocket::readyRead, this, &UdpDatagramProcessorImpl::onReadyRead);
  connect(m_socket, &QUdpSocket::errorOccurred, this, &UdpDatagramProcessorImpl::onSocketError);
}

// Defined here, where UdpSendBatch is a complete type, as the unique_ptr needs to delete it.
UdpDatagramProcessorImpl::~UdpDatagramProcessorImpl() = default;

void UdpDatagramProcessorImpl::restartUdpListener(const HostPort &hostPort) {
  // Gives up the old port first, so that the same host and port can be bound again.
  m_socket->close();
  // Without SO_REUSEADDR, so no other local socket can bind the port and read the voice.
  if (m_socket->bind(QHostAddress(hostPort.host()), hostPort.port(),
                     QAbstractSocket::DontShareAddress)) {
    qDebug().noquote() << "Successfully bound to " + hostPort.toString() +
                              ". Waiting for incoming datagrams.";
    return;
  }
  qCritical() << "Failed to bind UDP socket to:" << hostPort.toString();
  // An orderly end on the main thread, so the open turn is committed during tear-down.
  QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::exit(1); });
}

void UdpDatagramProcessorImpl::onReadyRead() {
  // One readyRead can stand for several datagrams, and Qt does not emit it again for those left
  // unread, so the loop takes all that are pending.
  while (m_socket->hasPendingDatagrams()) {
    processDatagram(m_socket->receiveDatagram(kMaxDatagramSize));
  }
}

// The checks go from cheap to costly: parsing, the lookup, the replay check and the key size all
// come before the cipher runs.
void UdpDatagramProcessorImpl::processDatagram(const QNetworkDatagram &datagram) {
  ArgList outer;
  QByteArray userSessionIdHash;
  if (!ArgList::fromByteArray(datagram.data(), &outer) ||
      !outer.getByteArray(0, &userSessionIdHash)) {
    return;
  }
  // The hash travels in the clear and proves nothing; it only picks the session whose key is
  // tried.
  UdpConnection *sender = m_udpConnectionPool->udpConnectionByUserSessionIdHash(userSessionIdHash);
  if (sender == nullptr) {
    // Each kind of line has its own limiter, so this one does not silence the key size line for
    // the same address.
    m_unknownSessionLines.log(QtWarningMsg, datagram.senderAddress(),
                                 "UdpConnection not found by userSessionIdHash");
    return;
  }
  QByteArray sealed;
  // A replay must not move the peer: whoever repeats a datagram would get the session's voice.
  if (!outer.getByteArray(1, &sealed) || sender->isReplayed(sealed)) {
    return;
  }
  // Without a usable key the cipher would refuse and log; the limiter logs instead.
  if (!sender->hasUsableKey()) {
    m_keySizeLines.log(QtCriticalMsg, datagram.senderAddress(), "Invalid crypt key size.");
    return;
  }
  ArgList inner;
  QByteArray userSessionId;
  QByteArray messageBytes;
  // A failed decryption gives empty bytes, which have no first item and so end here too. The
  // sealed id must be that of the session the hash picked.
  if (!ArgList::fromByteArray(sender->decrypt(sealed), &inner) ||
      !inner.getByteArray(0, &userSessionId) || userSessionId != sender->userSessionId()) {
    return;
  }
  // From here on the datagram counts as accepted, even if its message cannot be read. Done any
  // earlier, bytes that fail to decrypt could push real IVs out of the ring or move the peer.
  sender->rememberAccepted(sealed);
  sender->setPeer(datagram.senderAddress(), static_cast<quint16>(datagram.senderPort()));
  if (!inner.getByteArray(1, &messageBytes)) {
    return;
  }
  const std::unique_ptr<NetworkMessage> message(
      NetworkMessage::createFromByteArray(messageBytes));
  if (message == nullptr || message->isNull()) {
    return;
  }
  // The casts below rest on the type value matching the class of the created message.
  switch (message->type().value()) {
    case NetworkMessageType::TransmitAudioFrameCommand:
      relayAudioFrame(static_cast<const TransmitAudioFrameCommand &>(*message), sender, datagram);
      break;
    case NetworkMessageType::UdpPingRequest:
      // The peer was set above, so the answer goes to the address and port the ping came from.
      sendToUdpConnection(
          messageItemOf(UdpPingResponse(static_cast<const UdpPingRequest &>(*message).requestId(),
                                        ResponseError())
                            .toByteArray(false)),
          datagram, sender);
      break;
    case NetworkMessageType::TransmitOpusFrameCommand:
      relayOpusFrame(static_cast<const TransmitOpusFrameCommand &>(*message), sender, datagram);
      break;
    default:
      break;
  }
#ifdef Q_OS_LINUX
  // Flushed after each datagram, so gathered voice does not wait for the next one to arrive.
  if (!m_sendBatch->isEmpty()) {
    m_sendBatch->flush(m_socket->socketDescriptor());
  }
#endif
  // Messages of a type ignored above are counted too; datagrams dropped by an early return are
  // not.
  m_statistician->onProcessingFinished(message->type());
}

// This command names no room: the frame goes to the listeners of all rooms the sender talks to,
// under the stream number kept for room id -1.
void UdpDatagramProcessorImpl::relayAudioFrame(const TransmitAudioFrameCommand &command,
                                               UdpConnection *sender,
                                               const QNetworkDatagram &received) {
  const QList<UdpConnection *> recipients = m_udpDatagramDispatcher->audioFrameRecipients(
      sender, sender->userIntercomSummary().roomIdsToStreamAudioTo().list());
  // Leaving here saves the encoding and takes no stream number from the counter for a frame nobody
  // hears.
  if (recipients.isEmpty()) {
    return;
  }
  // One form for all listeners: only the sealing differs between them.
  const QByteArray event = messageItemOf(
      AudioFrameEvent(sender->userId(), static_cast<qint32>(sender->ssrc(-1)),
                      command.audioFrame())
          .toByteArray(false));
  for (UdpConnection *recipient : recipients) {
    sendToUdpConnection(event, received, recipient);
  }
}

void UdpDatagramProcessorImpl::relayOpusFrame(const TransmitOpusFrameCommand &command,
                                              UdpConnection *sender,
                                              const QNetworkDatagram &received) {
  // Only rooms the sender talks to, never simply the room the command names.
  const FlatSet<qint64> &talkRooms = sender->userIntercomSummary().roomIdsToStreamAudioTo();
  // With talk rooms 3 and 8, a command for -1 gives both, one for 8 gives just 8, and one for 5
  // leaves the list empty, so nobody is sent anything.
  QList<qint64> roomIds;
  if (command.roomId() == -1) {
    roomIds = talkRooms.list();
  } else if (talkRooms.contains(command.roomId())) {
    roomIds.append(command.roomId());
  }
  const QList<UdpConnection *> recipients =
      m_udpDatagramDispatcher->audioFrameRecipients(sender, roomIds);
  if (recipients.isEmpty()) {
    return;
  }
  // The stream number goes by the id in the command, so frames for -1 and frames for a single room
  // are separate streams, even when the same listeners get them.
  const QByteArray event = messageItemOf(
      OpusFrameEvent(sender->userId(), static_cast<qint32>(sender->ssrc(command.roomId())),
                     command.audioFrame())
          .toByteArray(false));
  for (UdpConnection *recipient : recipients) {
    sendToUdpConnection(event, received, recipient);
  }
}

// Seals one message for one session. The message item is shared by all recipients; the session id
// item in front of it and the key are the recipient's own. `received` is the datagram that caused
// the sending, and its destination address becomes the source of what is sent.
void UdpDatagramProcessorImpl::sendToUdpConnection(const QByteArray &messageItem,
                                                   const QNetworkDatagram &received,
                                                   UdpConnection *connection) {
  // A session that has sent nothing yet has no address to hear it on.
  if (connection->peerAddress().isNull()) {
    return;
  }
  if (!connection->hasUsableKey()) {
    // The key is the recipient's, but the line is limited by the address whose datagram caused the
    // sending.
    m_keySizeLines.log(QtCriticalMsg, received.senderAddress(), "Invalid crypt key size.");
    return;
  }
  // The inner list is its two items' encodings back to back; the buffer keeps its capacity.
  m_plain.truncate(0);
  m_plain.append(connection->userSessionIdItem());
  m_plain.append(messageItem);
  const QByteArray sealed = connection->encrypt(m_plain);
  // Just this recipient is left out; the caller's loop goes on with the others.
  if (sealed.isEmpty()) {
    return;
  }
#ifdef Q_OS_LINUX
  // Both ends must be IPv4 for the batch; any other pair is written singly through Qt below.
  if (received.destinationAddress().protocol() == QAbstractSocket::IPv4Protocol &&
      connection->peerAddress().protocol() == QAbstractSocket::IPv4Protocol) {
    m_sendBatch->add(m_socket->socketDescriptor(), sealed, received.destinationAddress(),
                     connection->peerAddress(), connection->peerPort());
    return;
  }
  // What is gathered leaves first, so the datagrams keep their order.
  if (!m_sendBatch->isEmpty()) {
    m_sendBatch->flush(m_socket->socketDescriptor());
  }
#endif
  QNetworkDatagram datagram(sealed, connection->peerAddress(), connection->peerPort());
  // On a host with several addresses this makes the datagram leave from the one the received
  // datagram came to, not from one the system picks.
  datagram.setSender(received.destinationAddress(),
                     static_cast<quint16>(received.destinationPort()));
  m_socket->writeDatagram(datagram);
}

// Only logs: the socket is neither closed nor bound again here.
void UdpDatagramProcessorImpl::onSocketError(QAbstractSocket::SocketError error) {
  qCritical() << "UdpListener socket error:" << error << m_socket->errorString();
}

}  // namespace udp_datagram_processor_impl
