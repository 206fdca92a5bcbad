#include "HttpTestSupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QProcess>
#include <QThread>

#include "HttpServer.h"

namespace http_test {
namespace {

// openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 36500
//   -subj "/CN=localhost"
const char kCertificatePem[] = R"(-----BEGIN CERTIFICATE-----
MIIBfzCCASWgAwIBAgIUEt2dcDvYdEhiYcvzOOjGgU7+BaswCgYIKoZIzj0EAwIw
FDESMBAGA1UEAwwJbG9jYWxob3N0MCAXDTI2MTIxNzAzMjAwN1oYDzIxMjYxMTIz
MDMyMDA3WjAUMRIwEAYDVQQDDAlsb2NhbGhvc3QwWTATBgcqhkjOPQIBBggqhkjO
PQMBBwNCAATaOdEYiDByitll/YZr+U66Upwqvej2huZSgQir+U3aMM0V3Zwgqyq8
f/WYkgl3K5nbsUeJTOIwFaMRf8r3ARQio1MwUTAdBgNVHQ4EFgQUYhog5B2fGyz/
7mvgJNzeLCotuGUwHwYDVR0jBBgwFoAUYhog5B2fGyz/7mvgJNzeLCotuGUwDwYD
VR0TAQH/BAUwAwEB/zAKBggqhkjOPQQDAgNIADBFAiBIb5yE6tmVISg3SWXgqV/X
D3Mz4C8nL2ECfoRWqPqLNQIhAMVqV2P9WUoMQMwOKtMkWweOeT8i+UKFtRnR5jkh
s+oX
-----END CERTIFICATE-----
)";

const char kPrivateKeyPem[] = R"(-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgMn8WO/hsaYw/t+jH
/mKui8MUT3QQhlWh5OVF1EXMaJmhRANCAATaOdEYiDByitll/YZr+U66Upwqvej2
huZSgQir+U3aMM0V3Zwgqyq8f/WYkgl3K5nbsUeJTOIwFaMRf8r3ARQi
-----END PRIVATE KEY-----
)";

}  // namespace

bool waitUntil(const std::function<bool()> &done, int limitMs) {
  QDeadlineTimer deadline(limitMs);
  while (!done()) {
    if (deadline.hasExpired()) {
      return false;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
  }
  return true;
}

void drainEvents() {
  for (int i = 0; i < 10; ++i) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
  // deleteLater waits for an event-loop level that processEvents does not count as one.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QSslCertificate testCertificate() {
  return QSslCertificate(QByteArray(kCertificatePem), QSsl::Pem);
}

QSslKey testPrivateKey() {
  return QSslKey(QByteArray(kPrivateKeyPem), QSsl::Ec, QSsl::Pem);
}

LoopbackHttpListener::LoopbackHttpListener(HttpServer *server, Transport transport)
    : m_server(server), m_transport(transport) {
  listen(QHostAddress::LocalHost, 0);
}

void LoopbackHttpListener::incomingConnection(qintptr descriptor) {
  ++m_connectionCount;
  auto *socket = new QSslSocket(this);
  if (!socket->setSocketDescriptor(descriptor)) {
    delete socket;
    return;
  }
  m_sockets.append(socket);
  if (m_transport == Transport::Plain) {
    m_server->handleIncomingConnection(socket);
    return;
  }
  socket->setLocalCertificate(testCertificate());
  socket->setPrivateKey(testPrivateKey());
  HttpServer *server = m_server;
  QObject::connect(socket, &QSslSocket::encrypted, socket, [server, socket] {
    server->handleIncomingConnection(socket);
  });
  socket->startServerEncryption();
}

ProgramResult runProgram(const QString &program, const QStringList &arguments, int limitMs) {
  QProcess process;
  process.start(program, arguments);
  ProgramResult result;
  const bool ended = waitUntil([&] { return process.state() == QProcess::NotRunning; }, limitMs);
  if (!ended) {
    process.kill();
    process.waitForFinished();
  }
  result.output = process.readAllStandardOutput();
  result.errors = process.readAllStandardError();
  result.ok = ended && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
  return result;
}

QByteArray ParsedResponse::header(const QByteArray &name) const {
  for (const auto &pair : headers) {
    if (pair.first.compare(name, Qt::CaseInsensitive) == 0) {
      return pair.second;
    }
  }
  return QByteArray();
}

int ParsedResponse::headerCount(const QByteArray &name) const {
  int count = 0;
  for (const auto &pair : headers) {
    count += pair.first.compare(name, Qt::CaseInsensitive) == 0 ? 1 : 0;
  }
  return count;
}

QList<ParsedResponse> takeResponses(QByteArray *bytes) {
  QList<ParsedResponse> responses;
  for (;;) {
    const qsizetype end = bytes->indexOf("\r\n\r\n");
    if (end < 0) {
      return responses;
    }
    ParsedResponse response;
    const QList<QByteArray> lines = bytes->left(end).split('\n');
    response.statusLine = lines.first().trimmed();
    for (qsizetype i = 1; i < lines.size(); ++i) {
      const QByteArray line = lines.at(i).trimmed();
      const qsizetype colon = line.indexOf(':');
      response.headers.append({line.left(colon), line.mid(colon + 1).trimmed()});
    }
    const qint64 length = response.header("Content-Length").toLongLong();
    if (bytes->size() < end + 4 + length) {
      return responses;
    }
    response.body = bytes->mid(end + 4, length);
    bytes->remove(0, end + 4 + length);
    responses.append(response);
  }
}

RawHttpClient::RawHttpClient(quint16 port, Transport transport) {
  QObject::connect(&m_socket, &QSslSocket::readyRead, [this] {
    m_received += m_socket.readAll();
    m_responses += takeResponses(&m_received);
  });
  QObject::connect(&m_socket, &QSslSocket::disconnected, [this] { m_disconnected = true; });
  if (transport == Transport::Tls) {
    m_socket.setPeerVerifyMode(QSslSocket::VerifyNone);
    m_socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), port);
    waitUntil([this] { return m_socket.isEncrypted() || m_disconnected; });
  } else {
    m_socket.connectToHost(QHostAddress::LocalHost, port);
    waitUntil([this] { return m_socket.state() == QAbstractSocket::ConnectedState || m_disconnected; });
  }
}

bool RawHttpClient::isConnected() const {
  return m_socket.state() == QAbstractSocket::ConnectedState;
}

void RawHttpClient::send(const QByteArray &bytes) {
  m_socket.write(bytes);
}

QList<ParsedResponse> RawHttpClient::waitForResponses(int count) {
  waitUntil([&] { return m_responses.size() >= count || m_disconnected; });
  return m_responses;
}

bool RawHttpClient::waitForDisconnect() {
  return waitUntil([this] { return m_disconnected; });
}

FeedBuffer::FeedBuffer() {
  open(QIODevice::ReadWrite);
}

void FeedBuffer::feed(const QByteArray &bytes) {
  const qint64 position = pos();
  seek(size());
  write(bytes);
  seek(position);
}

}  // namespace http_test
