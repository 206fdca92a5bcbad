#include "impl/UdpDatagramProcessorImpl.h"

#include <QCoreApplication>
#include <QDebug>
#include <QHostAddress>
#include <QTimer>
#include <QUdpSocket>
#include <memory>

#ifdef Q_OS_LINUX
#include <netinet/in.h>
#include <sys/socket.h>
#include <cstring>
#endif

#include "ArgList.h"
#include "NetworkMessageStatistician.h"
#include "core/NetworkMessage.h"
#include "diagnostics/ping/UdpPingRequest.h"
#include "diagnostics/ping/UdpPingResponse.h"
#include "impl/UdpConnection.h"
#include "impl/UdpConnectionPool.h"
#include "impl/UdpDatagramDispatcher.h"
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

#ifdef Q_OS_LINUX
// Qt puts the source of an IPv4 datagram into in_pktinfo's ipi_addr, which Linux ignores when
// sending; the source must go into ipi_spec_dst. Without it an answer to a datagram that came
// in on a second local address of a wildcard socket would leave from another one, and the
// client's NAT or firewall would drop it.
void sendFromIpv4Address(qintptr descriptor, const QByteArray &data, const QHostAddress &from,
                         const QHostAddress &to, quint16 port) {
  sockaddr_in destination{};
  destination.sin_family = AF_INET;
  destination.sin_port = htons(port);
  destination.sin_addr.s_addr = htonl(to.toIPv4Address());
  iovec vector{const_cast<char *>(data.constData()), size_t(data.size())};
  alignas(cmsghdr) char control[CMSG_SPACE(sizeof(in_pktinfo))] = {};
  msghdr header{};
  header.msg_name = &destination;
  header.msg_namelen = sizeof destination;
  header.msg_iov = &vector;
  header.msg_iovlen = 1;
  header.msg_control = control;
  header.msg_controllen = sizeof control;
  cmsghdr *message = CMSG_FIRSTHDR(&header);
  message->cmsg_level = IPPROTO_IP;
  message->cmsg_type = IP_PKTINFO;
  message->cmsg_len = CMSG_LEN(sizeof(in_pktinfo));
  in_pktinfo info{};
  info.ipi_spec_dst.s_addr = htonl(from.toIPv4Address());
  std::memcpy(CMSG_DATA(message), &info, sizeof info);
  // Like any datagram write, a failure loses the datagram and nothing else.
  static_cast<void>(::sendmsg(int(descriptor), &header, MSG_NOSIGNAL | MSG_DONTWAIT));
}
#endif

}  // namespace

UdpDatagramProcessorImpl::UdpDatagramProcessorImpl() {
  m_udpConnectionPool = new UdpConnectionPool(this);
  m_udpDatagramDispatcher = new UdpDatagramDispatcher(m_udpConnectionPool, this);
  m_socket = new QUdpSocket(this);
  m_statistician = new NetworkMessageStatistician(this);
  m_statistician->setObjectName(QStringLiteral("[UDP] NetworkMessageStatistician"));
  connect(m_socket, &QUdpSocket::readyRead, this, &UdpDatagramProcessorImpl::onReadyRead);
  connect(m_socket, &QUdpSocket::errorOccurred, this, &UdpDatagramProcessorImpl::onSocketError);
}

UdpDatagramProcessorImpl::~UdpDatagramProcessorImpl() = default;

void UdpDatagramProcessorImpl::restartUdpListener(const HostPort &hostPort) {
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
  while (m_socket->hasPendingDatagrams()) {
    processDatagram(m_socket->receiveDatagram());
  }
}

void UdpDatagramProcessorImpl::processDatagram(const QNetworkDatagram &datagram) {
  ArgList outer;
  QByteArray userSessionIdHash;
  if (!ArgList::fromByteArray(datagram.data(), &outer) ||
      !outer.getByteArray(0, &userSessionIdHash)) {
    return;
  }
  UdpConnection *sender = m_udpConnectionPool->udpConnectionByUserSessionIdHash(userSessionIdHash);
  if (sender == nullptr) {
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
  if (!ArgList::fromByteArray(sender->decrypt(sealed), &inner) ||
      !inner.getByteArray(0, &userSessionId) || userSessionId != sender->userSessionId()) {
    return;
  }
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
  switch (message->type().value()) {
    case NetworkMessageType::TransmitAudioFrameCommand:
      relayAudioFrame(static_cast<const TransmitAudioFrameCommand &>(*message), sender, datagram);
      break;
    case NetworkMessageType::UdpPingRequest:
      sendToUdpConnection(
          UdpPingResponse(static_cast<const UdpPingRequest &>(*message).requestId(),
                          ResponseError())
              .toByteArray(false),
          datagram, sender);
      break;
    case NetworkMessageType::TransmitOpusFrameCommand:
      relayOpusFrame(static_cast<const TransmitOpusFrameCommand &>(*message), sender, datagram);
      break;
    default:
      break;
  }
  m_statistician->onProcessingFinished(message->type());
}

void UdpDatagramProcessorImpl::relayAudioFrame(const TransmitAudioFrameCommand &command,
                                               UdpConnection *sender,
                                               const QNetworkDatagram &received) {
  const QList<UdpConnection *> recipients = m_udpDatagramDispatcher->audioFrameRecipients(
      sender, sender->userIntercomSummary().roomIdsToStreamAudioTo().list());
  if (recipients.isEmpty()) {
    return;
  }
  // One form for all listeners: only the sealing differs between them.
  const QByteArray event = AudioFrameEvent(sender->userId(), static_cast<qint32>(sender->ssrc(-1)),
                                           command.audioFrame())
                               .toByteArray(false);
  for (UdpConnection *recipient : recipients) {
    sendToUdpConnection(event, received, recipient);
  }
}

void UdpDatagramProcessorImpl::relayOpusFrame(const TransmitOpusFrameCommand &command,
                                              UdpConnection *sender,
                                              const QNetworkDatagram &received) {
  // Only rooms the sender talks to, never simply the room the command names.
  const FlatSet<qint64> &talkRooms = sender->userIntercomSummary().roomIdsToStreamAudioTo();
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
  const QByteArray event =
      OpusFrameEvent(sender->userId(), static_cast<qint32>(sender->ssrc(command.roomId())),
                     command.audioFrame())
          .toByteArray(false);
  for (UdpConnection *recipient : recipients) {
    sendToUdpConnection(event, received, recipient);
  }
}

void UdpDatagramProcessorImpl::sendToUdpConnection(const QByteArray &messageBytes,
                                                   const QNetworkDatagram &received,
                                                   UdpConnection *connection) {
  // A session that has sent nothing yet has no address to hear it on.
  if (connection->peerAddress().isNull()) {
    return;
  }
  if (!connection->hasUsableKey()) {
    m_keySizeLines.log(QtCriticalMsg, received.senderAddress(), "Invalid crypt key size.");
    return;
  }
  ArgList inner;
  inner.addByteArray(connection->userSessionId());
  inner.addByteArray(messageBytes);
  const QByteArray sealed = connection->encrypt(inner.toByteArray());
  if (sealed.isEmpty()) {
    return;
  }
#ifdef Q_OS_LINUX
  if (received.destinationAddress().protocol() == QAbstractSocket::IPv4Protocol &&
      connection->peerAddress().protocol() == QAbstractSocket::IPv4Protocol) {
    sendFromIpv4Address(m_socket->socketDescriptor(), sealed, received.destinationAddress(),
                        connection->peerAddress(), connection->peerPort());
    return;
  }
#endif
  QNetworkDatagram datagram(sealed, connection->peerAddress(), connection->peerPort());
  datagram.setSender(received.destinationAddress(),
                     static_cast<quint16>(received.destinationPort()));
  m_socket->writeDatagram(datagram);
}

void UdpDatagramProcessorImpl::onSocketError(QAbstractSocket::SocketError error) {
  qCritical() << "UdpListener socket error:" << error << m_socket->errorString();
}

}  // namespace udp_datagram_processor_impl
