#pragma once

#include <QObject>

#include "core/NetworkMessage.h"

class MorvekServer;
class TcpConnection;

// Processes every native request that reaches the server. Main thread only.
class NetworkMessageProcessor : public QObject {
  Q_OBJECT

 public:
  NetworkMessageProcessor(MorvekServer *server, QObject *parent);
  ~NetworkMessageProcessor() override;

 public slots:
  void onNetworkMessage(const client_server_protocol::NetworkMessage &networkMessage,
                        TcpConnection *connection);

 private:
  MorvekServer *m_server;
};
