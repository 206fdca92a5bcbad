// A loopback server of the web API for compare_status_with_nginx.sh: plain HTTP on the given
// port, with user 1 logged in through a web session whose cookie header line it prints on the
// first line of its output. Usage: web_api_bench_server <port>
#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <cstdio>
#include <memory>

#include "HttpRequestProcessor.h"
#include "LoopbackServer.h"
#include "NetworkMessageProcessor.h"
#include "QuietMessages.h"
#include "RandomUtil.h"
#include "User.h"
#include "UserDao.h"
#include "UserSession.h"
#include "UserSessionPool.h"

namespace {

// Hands plain sockets over as the shared port does for HTTP; without TLS nothing is redirected.
class Listener : public QTcpServer {
 public:
  explicit Listener(HttpRequestProcessor *processor) : m_processor(processor) {}

 protected:
  void incomingConnection(qintptr descriptor) override {
    auto *socket = new QTcpSocket;
    if (socket->setSocketDescriptor(descriptor)) {
      m_processor->handleHttpConnection(socket);
    } else {
      delete socket;
    }
  }

 private:
  HttpRequestProcessor *m_processor;
};

}  // namespace

int main(int argc, char **argv) {
  QCoreApplication application(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: web_api_bench_server <port>\n");
    return 2;
  }
  const QuietMessages quiet;
  LoopbackServer loopback;
  loopback.storage()->userDao()->insertOrReplaceUser(User(
      1, QStringLiteral("bench"), QString(), UserStatus::Active, false, UserProperties(), 1000, 1000));
  MorvekServer *server = loopback.start();
  NetworkMessageProcessor networkMessageProcessor(server, nullptr);
  std::unique_ptr<HttpRequestProcessor> processor(
      HttpRequestProcessor::create(server, &networkMessageProcessor, QString(), nullptr));
  UserSession *session = server->userSessionPool()->createUserSession(
      1, randomBytes(32), ClientType::Web, QString(), QString(), QByteArray(), false);
  Listener listener(processor.get());
  if (!listener.listen(QHostAddress::LocalHost, quint16(QByteArray(argv[1]).toUShort()))) {
    std::fprintf(stderr, "cannot listen: %s\n", qPrintable(listener.errorString()));
    return 1;
  }
  std::printf("Cookie: MorvekUserSessionId=%s\n", session->userSessionId().toHex().constData());
  std::fflush(stdout);
  return application.exec();
}
