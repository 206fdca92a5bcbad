#pragma once

#include <QByteArray>

#include "HostPort.h"
#include "MorvekServerControlExecutor.h"
#include "control/NetworkMessage.h"

class QTimer;


namespace morvek_server_control_executor_impl {

class ClientConnection;
class NetworkMessageProcessor;

class MorvekServerControlExecutorImpl : public MorvekServerControlExecutor {
  Q_OBJECT

 public:
  // Builds the connection, the processor and the ping timer, and starts the timer: pings are
  // tried from construction on, connected or not.
  MorvekServerControlExecutorImpl(Engine *engine, const HostPort &controlServer,
                                  const HostPort &listenHostPort, QObject *parent,
                                  const ControlChannelOptions &options);

  void start() override;
  void sendToServer(const morvek_server_control_protocol::NetworkMessage &message);

  Engine *engine() const { return m_engine; }
  const HostPort &listenHostPort() const { return m_listenHostPort; }
  ClientConnection *connection() const { return m_connection; }

 signals:
  // Delivered synchronously; the message is valid during the emit only.
  void incomingMessage(const morvek_server_control_protocol::NetworkMessage &message);

 public slots:
  void onIncomingMessage(const QByteArray &payload);
  void onConnectedToServer();
  void sendPingRequestToServer();

 private:
  Engine *m_engine;
  ClientConnection *m_connection;
  HostPort m_listenHostPort;
  NetworkMessageProcessor *m_processor;
  QTimer *m_pingTimer;
};

}  // namespace morvek_server_control_executor_impl
