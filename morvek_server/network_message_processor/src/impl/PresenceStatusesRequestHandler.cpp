/*
 * Answers a presence request in three steps: work out which users the requester can see, narrow
 * them to the requested ids, then look up a status for each remaining id. Visibility is settled
 * before any status is read, so the request can only shrink the set.
 */
#include "impl/PresenceStatusesRequestHandler.h"

#include <QDebug>
#include <QList>
#include <QMap>
#include <algorithm>
#include <iterator>

#include "Engine.h"
#include "IdListUtil.h"
#include "LookUpFailureTexts.h"
#include "MorvekServer.h"
#include "PresenceStatusManager.h"
#include "User.h"
#include "UserEngine.h"
#include "UserSet.h"
#include "UserToRoomRelationEngine.h"
#include "presence_status/PresenceStatusesResponse.h"

using client_server_protocol::PresenceStatusesRequest;
using client_server_protocol::PresenceStatusesResponse;
using client_server_protocol::Response;

namespace network_message_processor_impl {

PresenceStatusesRequestHandler::PresenceStatusesRequestHandler(
    const PresenceStatusesRequest &request)
    : m_request(request) {}

Response *PresenceStatusesRequestHandler::handle() {
  Engine *engine = m_server->engine();
  const User requester = engine->userEngine()->userByUserId(m_userId);
  // An unknown requester still gets a response carrying the request id, with no statuses in it.
  if (requester.isNull()) {
    qCritical().noquote() << userNotFoundText(m_userId);
    return new PresenceStatusesResponse(m_request.requestId(), {});
  }
  QList<qint64> visibleUserIds =
      requester.isAdmin()
          ? engine->userEngine()->allUsers().userIds().list()
          : engine->userToRoomRelationEngine()->userIdsSharingRoomsWithUserId(m_userId);
  // Both lists are merged in one ascending walk; a list built in-process may be in any order.
  visibleUserIds.append(m_userId);
  // The append above can repeat the requester's id, which this removes.
  sortAndRemoveDuplicates(visibleUserIds);
  QList<qint64> requestedUserIds = m_request.userIds();
  sortAndRemoveDuplicates(requestedUserIds);
  QList<qint64> userIds;
  // An empty request means every visible user. The test is on the requested ids, not on the
  // intersection, so asking only for invisible users yields an empty answer. With 2, 5, 9 visible
  // and 9, 3, 2, 9 requested, the sorted request 2, 3, 9 leaves 2 and 9.
  if (requestedUserIds.isEmpty()) {
    userIds = visibleUserIds;
  } else {
    // Ids the requester cannot see are dropped without notice.
    std::set_intersection(visibleUserIds.cbegin(), visibleUserIds.cend(),
                          requestedUserIds.cbegin(), requestedUserIds.cend(),
                          std::back_inserter(userIds));
  }
  PresenceStatusManager *presence = m_server->presenceStatusManager();
  QMap<qint64, PresenceStatus> presenceStatuses;
  for (qint64 userId : userIds) {
    presenceStatuses.insert(userId, presence->presenceStatus(userId));
  }
  return new PresenceStatusesResponse(m_request.requestId(), presenceStatuses);
}

}  // namespace network_message_processor_impl
