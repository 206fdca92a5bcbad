#pragma once

#include <QObject>
#include <QPointer>

class HttpRequestContext;
class QIODevice;

namespace http_server_core_impl {

class HttpResponseBodyReader;
class HttpResponseHeadersReader;

// Puts one response at a time on a connection: the header block, then the body in bounded
// chunks paced by the socket's written-bytes notifications, so a large body never sits in
// memory whole. On an encrypted socket the pace is that of the encrypted bytes.
class HttpResponseStreamWriter : public QObject {
  Q_OBJECT

 public:
  static constexpr qint64 kHeaderChunk = 2048;
  static constexpr qint64 kBodyChunk = 16384;
  // Body bytes are handed over only while at most this many bytes wait in the socket.
  static constexpr qint64 kMaxWaitingBytes = 8191;

  HttpResponseStreamWriter(QIODevice *socket, QObject *parent);

  // Adopts the context and starts writing its response, abandoning one still being written.
  // False when the socket is gone, the body cannot be prepared or the first write fails.
  bool writeResponse(HttpRequestContext *context);

 signals:
  // The whole response has left the socket's buffer; whether the connection may stay open.
  void finished(bool keepAliveConnection);
  void error();

 public slots:
  qint64 write();
  void onBytesWritten(qint64 bytes);

 private:
  void release();
  qint64 waitingBytes() const;
  bool keepAlive() const;

  QPointer<HttpRequestContext> m_context;
  QPointer<QIODevice> m_socket;
  HttpResponseHeadersReader *m_headersReader = nullptr;
  HttpResponseBodyReader *m_bodyReader = nullptr;
  QMetaObject::Connection m_bytesWrittenConnection;
};

}  // namespace http_server_core_impl
