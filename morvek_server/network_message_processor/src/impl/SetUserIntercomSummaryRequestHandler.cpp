/*
 * Builds a summary from the four room lists in the request, lets composeUserIntercomSummary work
 * it out against the engine, and keeps the result on the session. Without a session nothing is
 * stored, yet the answer carries no error.
 */
#include "impl/SetUserIntercomSummaryRequestHandler.h"

#include "ComposeUserIntercomSummary.h"
#include "MorvekServer.h"
#include "UserSession.h"
#include "user_intercom/SetUserIntercomSummaryResponse.h"

using namespace client_server_protocol;

namespace network_message_processor_impl {

SetUserIntercomSummaryRequestHandler::SetUserIntercomSummaryRequestHandler(
    const SetUserIntercomSummaryRequest &request)
    : m_request(request) {}

Response *SetUserIntercomSummaryRequestHandler::handle() {
  if (UserSession *session = userSession()) {
    // The user id is the session's own, so a request cannot choose intercom rooms on behalf of
    // another user.
    const UserIntercomSummary requested(session->userId(), m_request.listenInRoomIds(),
                                        m_request.talkToRoomIds(), m_request.watchVideoInRoomIds(),
                                        m_request.streamVideoToRoomIds());
    session->setUserIntercomSummary(composeUserIntercomSummary(m_server->engine(), requested));
  }
  return new SetUserIntercomSummaryResponse(m_request.requestId(), ResponseError());
}

}  // namespace network_message_processor_impl
