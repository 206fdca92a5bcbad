#pragma once

#include <QObject>
#include <QString>

class MorvekServer;
class NetworkMessageProcessor;
class QTcpSocket;

// The front end of the HTTP and WebSocket connections that the shared port hands to the
// server. Main thread only.
class HttpRequestProcessor : public QObject {
 public:
  // `server` and `networkMessageProcessor` are not owned and must outlive the processor; an
  // empty `webRootDir` serves the compiled-in web client.
  static HttpRequestProcessor *create(MorvekServer *server,
                                      NetworkMessageProcessor *networkMessageProcessor,
                                      const QString &webRootDir, QObject *parent);

  // Each takes the socket over.
  virtual void handleHttpConnection(QTcpSocket *tcpSocket) = 0;
  virtual void handleWebSocketConnection(QTcpSocket *tcpSocket) = 0;
  // The HTTP sessions kept at most; the least recently used one goes beyond it. At least 1.
  virtual void setMaxHttpSessionCount(qsizetype maxCount) = 0;

 protected:
  explicit HttpRequestProcessor(QObject *parent) : QObject(parent) {}
};
