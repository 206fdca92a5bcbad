#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QPointer>
#include <QList>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <functional>

class HttpServer;

namespace http_test {

// Runs the event loop until done() holds; the limit only keeps a broken test from hanging.
bool waitUntil(const std::function<bool()> &done, int limitMs = 60000);
// Delivers what is queued now: posted signals and zero-delay timers, a few rounds deep.
void drainEvents();

// A self-signed certificate for "localhost" with its key, made once with the openssl tool.
QSslCertificate testCertificate();
QSslKey testPrivateKey();

enum class Transport { Plain, Tls };

// Hands each loopback connection to the server as a QSslSocket, as the shared listening port
// does: plain at once, TLS once the handshake is done.
class LoopbackHttpListener : public QTcpServer {
 public:
  LoopbackHttpListener(HttpServer *server, Transport transport);
  int connectionCount() const { return m_connectionCount; }
  // The server side of every connection, gone once the server has let it go.
  const QList<QPointer<QSslSocket>> &sockets() const { return m_sockets; }

 protected:
  void incomingConnection(qintptr descriptor) override;

 private:
  HttpServer *m_server;
  Transport m_transport;
  int m_connectionCount = 0;
  QList<QPointer<QSslSocket>> m_sockets;
};

// Runs a program to its end while the event loop serves the test's server; its standard output
// and error, and whether it exited with 0.
struct ProgramResult {
  bool ok = false;
  QByteArray output;
  QByteArray errors;
};
ProgramResult runProgram(const QString &program, const QStringList &arguments, int limitMs = 240000);

// One parsed response.
struct ParsedResponse {
  QByteArray statusLine;
  QList<QPair<QByteArray, QByteArray>> headers;
  QByteArray body;

  QByteArray header(const QByteArray &name) const;
  int headerCount(const QByteArray &name) const;
};

// Splits the complete responses (framed by "Content-Length") off the front of bytes.
QList<ParsedResponse> takeResponses(QByteArray *bytes);

// A client connection that keeps everything the server sends.
class RawHttpClient {
 public:
  RawHttpClient(quint16 port, Transport transport);

  bool isConnected() const;
  void send(const QByteArray &bytes);
  // Waits until count responses have arrived in all, or the server closed the connection.
  QList<ParsedResponse> waitForResponses(int count);
  bool waitForDisconnect();
  bool isDisconnected() const { return m_disconnected; }
  QByteArray unparsed() const { return m_received; }

 private:
  QSslSocket m_socket;
  QByteArray m_received;
  QList<ParsedResponse> m_responses;
  bool m_disconnected = false;
};

// A device to feed a reader by hand: bytes written at the end are read in order.
class FeedBuffer : public QBuffer {
 public:
  FeedBuffer();
  void feed(const QByteArray &bytes);
};

}  // namespace http_test
