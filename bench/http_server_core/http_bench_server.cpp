// A loopback HTTP server for compare_with_nginx.sh: GET /tiny answers a 13-byte body, GET /big
// streams the file given as the second argument. Usage: http_bench_server <port> <big file>
#include <QCoreApplication>
#include <QFile>
#include <QSslSocket>
#include <QTcpServer>
#include <cstdio>

#include "HttpRequest.h"
#include "HttpRequestContext.h"
#include "HttpResponse.h"
#include "HttpServer.h"

namespace {

// Hands connections over as the shared listening port does for plain HTTP.
class Listener : public QTcpServer {
 public:
  explicit Listener(HttpServer *server) : m_server(server) {}

 protected:
  void incomingConnection(qintptr descriptor) override {
    auto *socket = new QSslSocket;
    if (socket->setSocketDescriptor(descriptor)) {
      m_server->handleIncomingConnection(socket);
    } else {
      delete socket;
    }
  }

 private:
  HttpServer *m_server;
};

}  // namespace

int main(int argc, char **argv) {
  QCoreApplication application(argc, argv);
  if (argc < 3) {
    std::fprintf(stderr, "usage: http_bench_server <port> <big file>\n");
    return 2;
  }
  const QString bigFile = QString::fromLocal8Bit(argv[2]);
  HttpServer server;
  QObject::connect(&server, &HttpServer::httpRequest, [&bigFile](HttpRequestContext *context) {
    HttpResponse *response = context->response();
    if (context->request()->path() == QLatin1StringView("/big")) {
      response->setContentType(QStringLiteral("application/octet-stream"));
      auto *file = new QFile(bigFile);
      if (file->open(QIODevice::ReadOnly)) {
        response->setMessageBody(file);
        return;
      }
      delete file;
      response->sendStatus(404);
      return;
    }
    response->setContentType(QStringLiteral("text/plain"));
    response->send("Hello, world!");
  });
  Listener listener(&server);
  if (!listener.listen(QHostAddress::LocalHost, quint16(QByteArray(argv[1]).toUShort()))) {
    std::fprintf(stderr, "cannot listen: %s\n", qPrintable(listener.errorString()));
    return 1;
  }
  return application.exec();
}
