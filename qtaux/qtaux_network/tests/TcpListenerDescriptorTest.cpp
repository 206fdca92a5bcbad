#include <gtest/gtest.h>

#include <QSslCertificate>
#include <QSslKey>
#include <QTcpSocket>
#include <arpa/inet.h>
#include <fcntl.h>
#include <memory>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

#include "LogCapture.h"
#include "NetworkTestSupport.h"
#include "TcpListener.h"
#include "impl/TlsHandshakeThread.h"

using namespace qtaux_network_test;

namespace {

// Holds every descriptor the process may still open, under a soft limit lowered for the test;
// gives them and the limit back when destroyed.
class DescriptorExhaustion {
 public:
  DescriptorExhaustion() {
    getrlimit(RLIMIT_NOFILE, &m_saved);
    const int lowestFree = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ::close(lowestFree);
    rlimit lowered = m_saved;
    lowered.rlim_cur = rlim_t(lowestFree) + 8;
    setrlimit(RLIMIT_NOFILE, &lowered);
    for (int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC); fd >= 0;
         fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) {
      m_held.push_back(fd);
    }
  }
  ~DescriptorExhaustion() {
    for (const int fd : m_held) {
      ::close(fd);
    }
    setrlimit(RLIMIT_NOFILE, &m_saved);
  }

 private:
  rlimit m_saved{};
  std::vector<int> m_held;
};

// Connected in the system's queue before the listener has accepted it.
int connectRawClient(quint16 port, const QByteArray &bytes) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0 ||
      ::send(fd, bytes.constData(), size_t(bytes.size()), 0) != bytes.size()) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Qt stops accepting for good after an accept fails for lack of descriptors; the listener
// takes it up again once they are back, and the connection that waited is served.
TEST(TcpListenerDescriptorTest, AConnectionWaitingWhileDescriptorsRanOutIsServedOnceTheyAreBack) {
  test_support::LogCapture capture;
  TcpListener listener(HostPort(QStringLiteral("127.0.0.1"), 0), QSslCertificate(), QSslKey(),
                       nullptr);
  std::vector<std::unique_ptr<QTcpSocket>> handedOut;
  QObject::connect(&listener, &TcpListener::newHttpConnection,
                   [&](QTcpSocket *socket) { handedOut.emplace_back(socket); });

  // The sanitizers' type check probes memory through a pipe, so a hand-shake thread whose loop
  // first turned while descriptors are out would be reported; let each turn before.
  for (qtaux_network_impl::TlsHandshakeThread *thread :
       qtaux_network_impl::tlsHandshakeThreads()) {
    QMetaObject::invokeMethod(thread->eventDispatcher(), [] {}, Qt::BlockingQueuedConnection);
  }
  const int client = connectRawClient(listener.serverPort(), "GET / HTTP/1.1\r\n\r\n");
  ASSERT_GE(client, 0);
  {
    const DescriptorExhaustion exhaustion;
    ASSERT_TRUE(waitUntil([&] {
      return capture.contains(QtWarningMsg, "Accepting paused for 100 ms: \"Out of resources\"");
    }));
    EXPECT_TRUE(handedOut.empty());
  }
  EXPECT_TRUE(waitUntil([&] { return !handedOut.empty(); }));
  EXPECT_TRUE(capture.texts(QtCriticalMsg).isEmpty());
  ::close(client);
}

}  // namespace
