/*
 * Passes a frame confirmation to the quality manager of the session it is given, the same kind of
 * manager that TransmitSvcVideoFrameRequestHandler asks when relaying frames.
 */
#include "impl/SvcVideoFrameEventConfirmationCommandHandler.h"

#include "SvcVideoQualityManager.h"
#include "UserSession.h"

using namespace client_server_protocol;

namespace network_message_processor_impl {

void SvcVideoFrameEventConfirmationCommandHandler::handle(
    const SvcVideoFrameEventConfirmationCommand &message, MorvekServer *, UserSession *session,
    TcpConnection *) {
  session->svcVideoQualityManager()->onFrameConfirmation(message);
}

}  // namespace network_message_processor_impl
