#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QtGlobal>

#include "HttpNameValuePair.h"

class HttpRequest;
class HttpRequestContext;
class HttpSession;
class QTcpSocket;

namespace http_server_core_impl {
class HttpSessionPool;
}

// The HTTP/1.1 server core: takes connected sockets, reads their requests and announces each
// complete one through httpRequest. The application answers through the context's response;
// answers made while the thread's TurnCommitGate holds wait for the commit. Lives on one
// thread with all its connections.
class HttpServer : public QObject {
  Q_OBJECT

 public:
  explicit HttpServer(QObject *parent = nullptr);
  ~HttpServer() override;

  static constexpr qint64 kDefaultRequestHeaderTimeoutMillis = 60000;
  static constexpr qint64 kDefaultIdleTimeoutMillis = 60000;

  // Requests are announced only once their body is complete.
  bool requiresCompleteBody() const { return m_requiresCompleteBody; }

  // A connection is closed when the header block of a request has not completed this long
  // after its first bytes came, when the body of a request has had no new bytes for this long,
  // or when it has been idle this long with no request open (from its start, and after each
  // response). Apply to time-outs started later.
  qint64 requestHeaderTimeoutMillis() const { return m_requestHeaderTimeoutMillis; }
  void setRequestHeaderTimeoutMillis(qint64 timeoutMillis) {
    m_requestHeaderTimeoutMillis = timeoutMillis;
  }
  qint64 idleTimeoutMillis() const { return m_idleTimeoutMillis; }
  void setIdleTimeoutMillis(qint64 timeoutMillis) { m_idleTimeoutMillis = timeoutMillis; }

  // Where the parts of multipart bodies stream to; empty: the system's temporary directory.
  // Each file goes when its request does; a crash leaves them, so the owner of the directory
  // empties it before serving. Applies to connections handed over later.
  const QString &multipartTemporaryDirectory() const { return m_multipartTemporaryDirectory; }
  void setMultipartTemporaryDirectory(const QString &directory) {
    m_multipartTemporaryDirectory = directory;
  }

  // One context per request; subclasses supply their own context class.
  virtual HttpRequestContext *createHttpRequestContext(HttpRequest *request);
  // A response made while the turn's database transaction was open waits for its COMMIT (see
  // TurnCommitGate); when that fails, this makes it the failed write's answer instead. The
  // default is 500 with the text "Storage write failed"; answers of 400 and above stay as they
  // are. Does not emit.
  virtual void answerFailedWrite(HttpRequestContext *context);
  // The answer to a request whose body could not be stored (a temporary file not written): by
  // default 500 with the text "Storage write failed". The connection is closed after it. Does
  // not emit.
  virtual void answerUnstoredBody(HttpRequestContext *context);

  // After the answer to an unstored body the connection stops sending and reads and drops what
  // the client still sends, so that a close with unread bytes (a reset) does not destroy the
  // answer before the client has read it; at most this long and this many bytes, then it is
  // closed.
  static constexpr qint64 kDefaultLingeringCloseMillis = 10000;
  static constexpr qint64 kDefaultLingeringCloseBytes = 16 * 1024 * 1024;
  qint64 lingeringCloseMillis() const { return m_lingeringCloseMillis; }
  qint64 lingeringCloseBytes() const { return m_lingeringCloseBytes; }
  void setLingeringClose(qint64 millis, qint64 bytes) {
    m_lingeringCloseMillis = millis;
    m_lingeringCloseBytes = bytes;
  }
  // Headers that the core's own answers carry as well (the 400 of a request it cannot read);
  // none by default.
  virtual QList<HttpNameValuePair> commonHeaders() const { return {}; }
  // A new session without parent; the pool adopts it.
  virtual HttpSession *createHttpSession(HttpRequestContext *context);

  // The session named by the request's "SessionId" cookie, else a new one whose cookie is added
  // to the context's response.
  HttpSession *sessionFor(HttpRequestContext *context);

  http_server_core_impl::HttpSessionPool *sessionPool() const { return m_sessionPool; }
  // Sessions kept at most (100000 by default); beyond it the least recently used one is
  // dropped, first among those whose cookie never came back. At least 1.
  qsizetype maxSessionCount() const;
  qsizetype sessionCount() const;
  void setMaxSessionCount(qsizetype maxCount);

 public slots:
  // Takes ownership of a connected socket (a QSslSocket, encrypted or not); the bytes it
  // already holds are read as the start of the first request.
  void handleIncomingConnection(QTcpSocket *socket);

 signals:
  void httpRequest(HttpRequestContext *context);

 private:
  http_server_core_impl::HttpSessionPool *m_sessionPool;
  bool m_requiresCompleteBody = true;
  qint64 m_requestHeaderTimeoutMillis = kDefaultRequestHeaderTimeoutMillis;
  qint64 m_idleTimeoutMillis = kDefaultIdleTimeoutMillis;
  QString m_multipartTemporaryDirectory;
  qint64 m_lingeringCloseMillis = kDefaultLingeringCloseMillis;
  qint64 m_lingeringCloseBytes = kDefaultLingeringCloseBytes;
};
