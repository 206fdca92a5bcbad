#pragma once

#include <QObject>
#include <QPointer>
#include <deque>

class HttpRequest;
class HttpRequestContext;
class HttpServer;
class QTcpSocket;
class QTimer;

namespace http_server_core_impl {

class HttpRequestStreamReader;
class HttpResponseStreamWriter;

// One HTTP connection: reads its requests, announces each as a context and writes the
// responses in request order, whatever order they become ready in. Owns the socket, has no
// parent and deletes itself once the peer has gone.
class ServerSocketHandler : public QObject {
  Q_OBJECT

 public:
  ServerSocketHandler(QTcpSocket *socket, HttpServer *server);

 signals:
  void httpRequest(HttpRequestContext *context);

 private slots:
  void onTcpSocketDisconnected();
  void onHttpRequestStreamReaderHttpRequestReady(HttpRequest *request);
  void onHttpRequestRequestBodyReadyRead();
  void onHttpResponseStreamWriterFinished(bool keepAliveConnection);
  void onHttpRequestContextResponseReady();
  void onHttpRequestStreamReaderError();
  void onHttpRequestStreamReaderBadRequest();
  void onHttpResponseStreamWriterError();
  void onSocketReadyRead();
  void onRequestBodyComplete();
  void onWaitTimeout();
  void onRequestBodyNotStored(HttpRequest *request);
  void onLingeringReadyRead();
  void onLingeringWritten();

 private:
  struct PendingResponse {
    QPointer<HttpRequestContext> context;
    bool isReady = false;
  };

  // The response may go once it is its turn.
  void markReady(HttpRequestContext *context);
  void writeNextResponse();
  void dropPendingResponses();
  void closeSocket();
  void writeBadRequestAndClose();
  // Idle until the next request's first bytes, then waiting for its header block.
  void startIdleWait();
  // Once the last answer has left: no more sending, and what still comes is dropped until the
  // client closes or the bounds are reached.
  void startLingeringClose();

  QPointer<HttpServer> m_server;
  QTcpSocket *m_socket;
  HttpRequestStreamReader *m_reader;
  HttpResponseStreamWriter *m_writer;
  // Announced requests whose responses have not started, oldest first.
  std::deque<PendingResponse> m_pending;
  bool m_isWriting = false;
  // A refused request is answered 400 once the response being written has left.
  bool m_answersBadRequest = false;
  // What the wait timer counts while it runs: the idleness before a request, the time its
  // header block takes, or the silence inside its body.
  enum class Wait { Idle, Header, Body };

  QTimer *m_waitTimer;
  Wait m_wait = Wait::Idle;
  // After an unstored body: the connection answers what it holds, then closes lingering.
  bool m_closesLingering = false;
  bool m_isLingering = false;
  bool m_isWriteShutDown = false;
  qint64 m_lingeringBytes = 0;
};

}  // namespace http_server_core_impl
