/*
 * Routes each control message the executor emits to the handler for its type. The switch casts the
 * message to its concrete class and passes it on with the executor, then returns. A type that is
 * not expected from the control server leaves the switch and is logged as critical.
 */
#include "impl/NetworkMessageProcessor.h"

#include <QDebug>

#include "control/CreateOrUpdateAdminAccountCommand.h"
#include "control/ServerErrorEvent.h"
#include "control/ServerInitialInfoRequest.h"
#include "impl/ControlMessageHandlers.h"
#include "impl/MorvekServerControlExecutorImpl.h"

namespace morvek_server_control_executor_impl {

using namespace morvek_server_control_protocol;

NetworkMessageProcessor::NetworkMessageProcessor(MorvekServerControlExecutorImpl *executor)
    : QObject(executor), m_executor(executor) {
  // The processor is a child of the executor and so lives on its thread. An emit from that thread
  // calls the slot directly, while the message is still valid.
  connect(executor, &MorvekServerControlExecutorImpl::incomingMessage, this,
          &NetworkMessageProcessor::onNetworkMessage);
}

void NetworkMessageProcessor::onNetworkMessage(const NetworkMessage &message) {
  switch (message.type().value()) {
    case NetworkMessageType::ServerErrorEvent:
      // The cast is unchecked: it relies on type() matching the concrete class.
      ServerErrorEventHandler::handle(static_cast<const ServerErrorEvent &>(message), m_executor);
      return;
    case NetworkMessageType::PingResponse:
      return;
    case NetworkMessageType::ServerInitialInfoRequest:
      ServerInitialInfoRequestHandler::handle(
          static_cast<const ServerInitialInfoRequest &>(message), m_executor);
      return;
    case NetworkMessageType::CreateOrUpdateAdminAccountCommand:
      CreateOrUpdateAdminAccountCommandHandler::handle(
          static_cast<const CreateOrUpdateAdminAccountCommand &>(message), m_executor);
      return;
    // Listed instead of using a default, so that a compiler can warn about an unhandled new type.
    case NetworkMessageType::Unknown:
    case NetworkMessageType::PingRequest:
    case NetworkMessageType::ServerInitialInfoResponse:
      break;
  }
  qCritical().noquote() << QStringLiteral("Unexpected NetworkMessageType: ") +
                               QString::number(message.type().toInt());
}

}  // namespace morvek_server_control_executor_impl
