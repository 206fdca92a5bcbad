#pragma once

#include <QObject>
#include <QPointer>
#include <memory>

#include "impl/HttpContentAbstractReader.h"
#include "impl/HttpRequestImpl.h"

class HttpRequest;
class QIODevice;

namespace http_server_core_impl {

// Reads one connection's requests one after another: request line, header block, body, each
// stage resuming over whatever bytes have arrived. Any malformed or oversized input ends the
// request with error, or with badRequest for a forbidden byte (CR, LF, NUL) inside a line or a
// transfer coding; the connection's handler then closes the connection, after a 400 for the
// latter.
class HttpRequestStreamReader : public QObject {
  Q_OBJECT

 public:
  // Non-multipart bodies, GET bodies included, are refused above this size.
  static constexpr qint64 kMaxRawBodySize = 209715200;
  // The socket's read buffer while a multipart body streams to disk.
  static constexpr qint64 kMultipartReadBufferSize = 1048576;

  // The socket must outlive the reader. Bytes it already holds are read on the next turn.
  // Multipart parts stream into files in `temporaryDirectory` (empty: the system's).
  HttpRequestStreamReader(QIODevice *socket, QObject *parent,
                          const QString &temporaryDirectory = QString());
  ~HttpRequestStreamReader() override;

 signals:
  // Once per request, when its header block is complete; the body may still be arriving. The
  // receiver may adopt the request but must not delete it.
  void httpRequestReady(HttpRequest *request);
  // The current request failed; the bytes available were discarded.
  void error();
  // As error, and the request is to be answered 400 before the connection closes.
  void badRequest();
  // The request's body could not be stored: what was written of it is gone, and nothing more is
  // read of it. The receiver may adopt the request to answer it; it is deleted otherwise.
  void bodyNotStored(HttpRequest *request);

 public slots:
  void onTcpSocketReadyRead();

 private:
  void startNewRequest();
  void dropCurrentRequest();
  std::unique_ptr<HttpContentAbstractReader> createBodyReader();
  void fail(quint8 code);
  void failNotStored();

  QIODevice *m_socket;
  QString m_temporaryDirectory;
  QPointer<HttpRequestImpl> m_request;
  std::unique_ptr<HttpContentAbstractReader> m_contentReader;
};

}  // namespace http_server_core_impl
