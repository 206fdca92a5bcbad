#include "impl/MediaRelayUtil.h"

#include <algorithm>

#include "FlatSet.h"
#include "MorvekServer.h"
#include "TcpConnectionLookUps.h"
#include "TcpConnectionPool.h"
#include "UserSession.h"
#include "UserSessionPool.h"

namespace network_message_processor_impl {
namespace {

bool intersects(const FlatSet<qint64> &a, const FlatSet<qint64> &b) {
  auto left = a.begin();
  auto right = b.begin();
  while (left != a.end() && right != b.end()) {
    if (*left < *right) {
      ++left;
    } else if (*right < *left) {
      ++right;
    } else {
      return true;
    }
  }
  return false;
}

}  // namespace

QList<UserSession *> videoFrameReceivers(MorvekServer *server, UserSession *sender) {
  QList<UserSession *> receivers;
  const FlatSet<qint64> &streamedRooms = sender->userIntercomSummary().roomIdsToStreamCameraTo();
  if (streamedRooms.isEmpty()) {
    return receivers;
  }
  const bool isEchoEnabled = sender->userSessionDiagnosticSettings().isVideoEchoEnabled();
  for (UserSession *candidate :
       server->userSessionPool()->userSessionsOfRoomMembers(streamedRooms.list())) {
    if (candidate == sender && !isEchoEnabled) {
      continue;
    }
    if (intersects(candidate->userIntercomSummary().roomIdsToReceiveCameraFrom(), streamedRooms)) {
      receivers.append(candidate);
    }
  }
  return receivers;
}

TcpConnectionList screenSharingReceivers(MorvekServer *server, qint64 roomId,
                                         UserSession *sender) {
  TcpConnectionList connections = tcpConnectionsOfRoomMembers(server, roomId);
  if (!sender->userSessionDiagnosticSettings().isScreenSharingEchoEnabled()) {
    connections.removeAllByUserSessionId(sender->userSessionId());
  }
  return connections;
}

void sendToEveryConnectionOfSession(MorvekServer *server, UserSession *session,
                                    const client_server_protocol::NetworkMessage &message) {
  server->tcpConnectionPool()->connectionsByUserSessionId(session->userSessionId())
      .sendToClients(message);
}

}  // namespace network_message_processor_impl
