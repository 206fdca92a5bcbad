#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QtGlobal>
#include <array>

#ifdef Q_OS_LINUX
#include <netinet/in.h>
#include <sys/socket.h>
#endif

namespace udp_datagram_processor_impl {

// IPv4 datagrams gathered while one received datagram is handled and written with one system
// call, each from the local address given (Linux only). UDP thread only.
class UdpSendBatch {
 public:
  static constexpr int kCapacity = 64;

  UdpSendBatch() = default;
  UdpSendBatch(const UdpSendBatch &) = delete;
  UdpSendBatch &operator=(const UdpSendBatch &) = delete;

  bool isEmpty() const { return m_count == 0; }

#ifdef Q_OS_LINUX
  // Writes what is gathered first when the batch is full.
  void add(qintptr descriptor, const QByteArray &data, const QHostAddress &from,
           const QHostAddress &to, quint16 port);
  // Like any datagram write, a failure loses those datagrams and nothing else.
  void flush(qintptr descriptor);

 private:
  struct Entry {
    QByteArray data;
    sockaddr_in destination;
    iovec vector;
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(in_pktinfo))];
  };
  std::array<Entry, kCapacity> m_entries{};
  std::array<mmsghdr, kCapacity> m_headers{};
#endif

 private:
  int m_count = 0;
};

}  // namespace udp_datagram_processor_impl
