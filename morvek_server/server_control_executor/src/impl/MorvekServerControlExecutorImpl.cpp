/*
 * Joins the connection, the message decoding and the ping timer of the control channel. Incoming
 * payloads are decoded and signalled on as messages; outgoing messages are serialized and handed
 * to the connection. Pings go out on each timer tick and on each new connection. The connection,
 * processor and timer are children of the executor and end with it.
 */
#include "impl/MorvekServerControlExecutorImpl.h"

#include <QCoreApplication>
#include <QDebug>
#include <QTimer>

#include "UtcClock.h"
#include "control/PingRequest.h"
#include "impl/ClientConnection.h"
#include "impl/NetworkMessageProcessor.h"

namespace morvek_server_control_executor_impl {

using namespace morvek_server_control_protocol;

MorvekServerControlExecutorImpl::MorvekServerControlExecutorImpl(
    Engine *engine, const HostPort &controlServer, const HostPort &listenHostPort, QObject *parent,
    const ControlChannelOptions &options)
    : MorvekServerControlExecutor(parent),
      m_engine(engine),
      m_connection(new ClientConnection(controlServer, options.m_pinnedServerCertificate,
                                        options.m_reconnectDelayUnitMillis, this)),
      m_listenHostPort(listenHostPort),
      m_processor(new NetworkMessageProcessor(this)),
      m_pingTimer(new QTimer(this)) {
  connect(m_connection, &ClientConnection::incomingMessage, this,
          &MorvekServerControlExecutorImpl::onIncomingMessage);
  connect(m_connection, &ClientConnection::connectedToServer, this,
          &MorvekServerControlExecutorImpl::onConnectedToServer);
  connect(m_pingTimer, &QTimer::timeout, this,
          &MorvekServerControlExecutorImpl::sendPingRequestToServer);
  // The timer runs from construction and is not tied to the connection's state.
  m_pingTimer->start(options.m_pingIntervalMillis);
}

void MorvekServerControlExecutorImpl::start() { m_connection->start(); }

void MorvekServerControlExecutorImpl::sendToServer(const NetworkMessage &message) {
  m_connection->sendToServer(message.toByteArray());
}

void MorvekServerControlExecutorImpl::onIncomingMessage(const QByteArray &payload) {
  const std::unique_ptr<NetworkMessage> message = NetworkMessage::createFromByteArray(payload);
  if (message == nullptr) {
    qCritical() << "Cannot create Message from QByteArray";
    return;
  }
  // The message is owned here and destroyed on return, so receivers may use the reference only
  // during the emit.
  emit incomingMessage(*message);
}

// Pings at once instead of waiting up to a whole interval. The signal comes before the TLS
// handshake is finished; QSslSocket holds written data until the channel is encrypted.
void MorvekServerControlExecutorImpl::onConnectedToServer() { sendPingRequestToServer(); }

void MorvekServerControlExecutorImpl::sendPingRequestToServer() {
  sendToServer(PingRequest(Request::nextRequestId(), currentUtcMillis(),
                           QCoreApplication::applicationPid()));
}

}  // namespace morvek_server_control_executor_impl
