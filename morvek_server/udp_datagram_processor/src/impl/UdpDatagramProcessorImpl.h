#pragma once

#include <QAbstractSocket>
#include <QNetworkDatagram>
#include <QObject>
#include <memory>

#include "HostPort.h"
#include "impl/SenderLogLimiter.h"

class NetworkMessageStatistician;
class QUdpSocket;

namespace client_server_protocol {
class NetworkMessage;
class TransmitAudioFrameCommand;
class TransmitOpusFrameCommand;
}  // namespace client_server_protocol

namespace udp_datagram_processor_impl {

class UdpConnection;
class UdpConnectionPool;
class UdpDatagramDispatcher;
class UdpSendBatch;

// The relay itself: reads each datagram, checks it against the session it names, answers pings
// and passes voice on to the listeners. Lives on the UDP thread and is used there only.
class UdpDatagramProcessorImpl : public QObject {
  Q_OBJECT

 public:
  // Builds everything unbound; the socket binds on the first restartUdpListener.
  UdpDatagramProcessorImpl();
  ~UdpDatagramProcessorImpl() override;

  UdpConnectionPool *udpConnectionPool() const { return m_udpConnectionPool; }
  UdpDatagramDispatcher *udpDatagramDispatcher() const { return m_udpDatagramDispatcher; }

  // Rebinds the socket. A failure asks the application, on its own thread, to exit with 1.
  void restartUdpListener(const HostPort &hostPort);

  // One received datagram, as onReadyRead takes it from the socket.
  void processDatagram(const QNetworkDatagram &datagram);

 public slots:
  void onReadyRead();
  void onSocketError(QAbstractSocket::SocketError error);

 private:
  void relayAudioFrame(const client_server_protocol::TransmitAudioFrameCommand &command,
                       UdpConnection *sender, const QNetworkDatagram &received);
  void relayOpusFrame(const client_server_protocol::TransmitOpusFrameCommand &command,
                      UdpConnection *sender, const QNetworkDatagram &received);
  // A message, given as its encoded item of the inner list, sealed for the connection, from the
  // local address the received datagram arrived on.
  void sendToUdpConnection(const QByteArray &messageItem, const QNetworkDatagram &received,
                           UdpConnection *connection);

  UdpConnectionPool *m_udpConnectionPool;
  UdpDatagramDispatcher *m_udpDatagramDispatcher;
  QUdpSocket *m_socket;
  NetworkMessageStatistician *m_statistician;
  SenderLogLimiter m_unknownSessionLines;
  SenderLogLimiter m_keySizeLines;
  // The IPv4 datagrams of the one being handled, written together when it is done.
  std::unique_ptr<UdpSendBatch> m_sendBatch;
  // What is sealed for one recipient, rebuilt in place for each.
  QByteArray m_plain;
};

}  // namespace udp_datagram_processor_impl
