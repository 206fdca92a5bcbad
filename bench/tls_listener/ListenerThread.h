#pragma once

#include <QMetaObject>
#include <QObject>
#include <QSemaphore>
#include <QThread>
#include <QTcpSocket>
#include <functional>

#include <pthread.h>
#include <time.h>

#include "HostPort.h"
#include "HttpRequestContext.h"
#include "HttpResponse.h"
#include "HttpServer.h"
#include "SslCertificate.h"
#include "TcpListener.h"

namespace tls_listener_bench {

// The listener on a thread of its own, as the baseline server runs in a process of its own,
// so that neither side's handshake work is added to the client's.
class ListenerThread {
 public:
  // With `answersHttp`, HTTP connections go to an HTTP core that answers every request with a
  // short 200 and takes the request's session first, as an authenticated web API request does.
  // `takesDataFrames`, when given, is called on the listener's thread to take its data-frame
  // connections instead of keeping them unread.
  explicit ListenerThread(const SslCertificate &certificate, bool answersHttp = false,
                          const std::function<void(TcpListener *)> &takesDataFrames = {}) {
    m_thread.start();
    QSemaphore ready;
    QMetaObject::invokeMethod(
        m_context, [this, &certificate, &ready, answersHttp, &takesDataFrames] {
          m_listener = new TcpListener(HostPort(QStringLiteral("127.0.0.1"), 0),
                                       certificate.certificate(), certificate.privateKey(),
                                       nullptr);
          if (takesDataFrames) {
            takesDataFrames(m_listener);
          } else {
            QObject::connect(m_listener, &TcpListener::newDataFrameConnection,
                             [this](QTcpSocket *socket) {
                               // Kept until the client goes, as a receiver would keep it.
                               QObject::connect(socket, &QAbstractSocket::disconnected, socket,
                                                &QObject::deleteLater);
                               m_handOvers.release();
                             });
          }
          if (answersHttp) {
            auto *httpServer = new HttpServer(m_listener);
            QObject::connect(m_listener, &TcpListener::newHttpConnection, httpServer,
                             &HttpServer::handleIncomingConnection);
            QObject::connect(httpServer, &HttpServer::httpRequest,
                             [](HttpRequestContext *context) {
                               context->session();
                               context->response()->setContentType(
                                   QStringLiteral("text/plain"));
                               context->response()->send(QByteArrayLiteral("ok\n"));
                             });
          }
          m_port = m_listener->serverPort();
          pthread_getcpuclockid(pthread_self(), &m_cpuClock);
          ready.release();
        });
    ready.acquire();
  }

  ~ListenerThread() {
    QMetaObject::invokeMethod(m_context, [this] { delete m_listener; },
                              Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
    delete m_context;
  }

  quint16 port() const { return m_port; }
  QSemaphore &handOvers() { return m_handOvers; }
  // CPU time the listener's thread has used so far.
  double cpuSeconds() const {
    timespec now{};
    clock_gettime(m_cpuClock, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
  }

 private:
  QThread m_thread;
  QObject *m_context = [this] {
    auto *context = new QObject;
    context->moveToThread(&m_thread);
    return context;
  }();
  TcpListener *m_listener = nullptr;
  quint16 m_port = 0;
  clockid_t m_cpuClock = CLOCK_THREAD_CPUTIME_ID;
  QSemaphore m_handOvers;
};

}  // namespace tls_listener_bench
