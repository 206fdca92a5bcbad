#include "impl/HttpRequestProcessorImpl.h"

#include <QTcpSocket>

namespace http_request_processor_impl {
namespace {

void closeAndDelete(QTcpSocket *tcpSocket) {
  if (tcpSocket == nullptr) {
    return;
  }
  tcpSocket->abort();
  tcpSocket->deleteLater();
}

}  // namespace

HttpRequestProcessorImpl::HttpRequestProcessorImpl(MorvekServer *server,
                                                   NetworkMessageProcessor *networkMessageProcessor,
                                                   const QString &webRootDir, QObject *parent)
    : HttpRequestProcessor(parent),
      m_server(server),
      m_networkMessageProcessor(networkMessageProcessor),
      m_webRootDir(webRootDir) {}

void HttpRequestProcessorImpl::handleHttpConnection(QTcpSocket *tcpSocket) {
  closeAndDelete(tcpSocket);
}

void HttpRequestProcessorImpl::handleWebSocketConnection(QTcpSocket *tcpSocket) {
  closeAndDelete(tcpSocket);
}

}  // namespace http_request_processor_impl
