/*
 * Takes the ids of the users who share rooms with the requester from the relation engine and
 * collects one merged summary for each, in the order of those ids. Whose summaries are listed
 * depends on m_userId; the request supplies just the id for the response.
 */
#include "impl/UserIntercomSummariesRequestHandler.h"

#include "Engine.h"
#include "IntercomSummaryManager.h"
#include "MorvekServer.h"
#include "UserToRoomRelationEngine.h"
#include "user_intercom/UserIntercomSummariesResponse.h"

using namespace client_server_protocol;

namespace network_message_processor_impl {

UserIntercomSummariesRequestHandler::UserIntercomSummariesRequestHandler(
    const UserIntercomSummariesRequest &request)
    : m_request(request) {}

Response *UserIntercomSummariesRequestHandler::handle() {
  QList<UserIntercomSummary> summaries;
  IntercomSummaryManager *manager = m_server->intercomSummaryManager();
  for (const qint64 userId :
       m_server->engine()->userToRoomRelationEngine()->userIdsSharingRoomsWithUserId(m_userId)) {
    summaries.append(manager->mergedUserIntercomSummary(userId));
  }
  return new UserIntercomSummariesResponse(m_request.requestId(), summaries);
}

}  // namespace network_message_processor_impl
