#pragma once

#include <QObject>

#include "control/NetworkMessage.h"

namespace morvek_server_control_executor_impl {

class MorvekServerControlExecutorImpl;

// Carries out what the control server sends, one message at a time, on the main thread.
class NetworkMessageProcessor : public QObject {
  Q_OBJECT

 public:
  // A child of the executor; takes its incoming messages.
  explicit NetworkMessageProcessor(MorvekServerControlExecutorImpl *executor);

 public slots:
  void onNetworkMessage(const morvek_server_control_protocol::NetworkMessage &message);

 private:
  MorvekServerControlExecutorImpl *m_executor;
};

}  // namespace morvek_server_control_executor_impl
