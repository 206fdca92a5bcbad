#include "impl/UdpSendBatch.h"

#include <cerrno>
#include <cstring>

namespace udp_datagram_processor_impl {

#ifdef Q_OS_LINUX

void UdpSendBatch::add(qintptr descriptor, const QByteArray &data, const QHostAddress &from,
                       const QHostAddress &to, quint16 port) {
  if (m_count == kCapacity) {
    flush(descriptor);
  }
  Entry &entry = m_entries[size_t(m_count)];
  entry.data = data;
  entry.destination = sockaddr_in{};
  entry.destination.sin_family = AF_INET;
  entry.destination.sin_port = htons(port);
  entry.destination.sin_addr.s_addr = htonl(to.toIPv4Address());
  entry.vector = iovec{const_cast<char *>(entry.data.constData()), size_t(entry.data.size())};
  // Qt puts the source of an IPv4 datagram into in_pktinfo's ipi_addr, which Linux ignores when
  // sending; the source must go into ipi_spec_dst. Without it an answer to a datagram that came
  // in on a second local address of a wildcard socket would leave from another one, and the
  // client's NAT or firewall would drop it.
  std::memset(entry.control, 0, sizeof entry.control);
  msghdr &header = m_headers[size_t(m_count)].msg_hdr;
  header = msghdr{};
  header.msg_name = &entry.destination;
  header.msg_namelen = sizeof entry.destination;
  header.msg_iov = &entry.vector;
  header.msg_iovlen = 1;
  header.msg_control = entry.control;
  header.msg_controllen = sizeof entry.control;
  cmsghdr *message = CMSG_FIRSTHDR(&header);
  message->cmsg_level = IPPROTO_IP;
  message->cmsg_type = IP_PKTINFO;
  message->cmsg_len = CMSG_LEN(sizeof(in_pktinfo));
  in_pktinfo info{};
  info.ipi_spec_dst.s_addr = htonl(from.toIPv4Address());
  std::memcpy(CMSG_DATA(message), &info, sizeof info);
  ++m_count;
}

void UdpSendBatch::flush(qintptr descriptor) {
  int sent = 0;
  while (sent < m_count) {
    const int result = ::sendmmsg(int(descriptor), m_headers.data() + sent,
                                  unsigned(m_count - sent), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (result > 0) {
      sent += result;
    } else if (result < 0 && errno == EINTR) {
      continue;
    } else {
      // The first datagram left is refused (a full buffer, an unreachable peer): only it is lost.
      ++sent;
    }
  }
  for (int i = 0; i < m_count; ++i) {
    m_entries[size_t(i)].data = QByteArray();
  }
  m_count = 0;
}

#endif

}  // namespace udp_datagram_processor_impl
