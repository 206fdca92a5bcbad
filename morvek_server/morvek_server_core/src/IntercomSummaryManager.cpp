/*
 * Merges what a user's sessions report about intercom use into one summary per user and sends it
 * to those who share rooms with that user. Pool signals drive it: a changed session triggers a
 * fresh merge, and a session about to go is emptied first.
 */
#include "IntercomSummaryManager.h"

#include <QList>
#include <algorithm>
#include <iterator>

#include "MorvekServer.h"
#include "TcpConnectionLookUps.h"
#include "UserSession.h"
#include "UserSessionPool.h"
#include "user_intercom/UserIntercomSummaryChangedEvent.h"

using client_server_protocol::UserIntercomSummaryChangedEvent;

namespace {

// std::set_union needs both inputs in ascending order, so this relies on FlatSet iterating that
// way. {1, 3} and {3, 5} give {1, 3, 5}; the four reserved places are the upper bound.
FlatSet<qint64> unionOf(const FlatSet<qint64> &a, const FlatSet<qint64> &b) {
  if (b.isEmpty()) {
    return a;
  }
  if (a.isEmpty()) {
    return b;
  }
  QList<qint64> merged;
  merged.reserve(a.size() + b.size());
  std::set_union(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(merged));
  return FlatSet<qint64>(merged);
}

}  // namespace

IntercomSummaryManager::IntercomSummaryManager(MorvekServer *server)
    : QObject(server), m_server(server) {
  UserSessionPool *pool = server->userSessionPool();
  connect(pool, &UserSessionPool::userSessionIsAboutToBeDestroyed, this,
          &IntercomSummaryManager::onUserSessionIsAboutToBeDestroyed);
  connect(pool, &UserSessionPool::userSessionUserIntercomSummaryChanged, this,
          &IntercomSummaryManager::onUserSessionUserIntercomSummaryChanged);
}

// A user without sessions gets four empty sets.
UserIntercomSummary IntercomSummaryManager::mergedUserIntercomSummary(qint64 userId) const {
  FlatSet<qint64> receiveAudio;
  FlatSet<qint64> streamAudio;
  FlatSet<qint64> receiveCamera;
  FlatSet<qint64> streamCamera;
  for (const UserSession *session : m_server->userSessionPool()->userSessionsByUserId(userId)) {
    const UserIntercomSummary &summary = session->userIntercomSummary();
    receiveAudio = unionOf(receiveAudio, summary.roomIdsToReceiveAudioFrom());
    streamAudio = unionOf(streamAudio, summary.roomIdsToStreamAudioTo());
    receiveCamera = unionOf(receiveCamera, summary.roomIdsToReceiveCameraFrom());
    streamCamera = unionOf(streamCamera, summary.roomIdsToStreamCameraTo());
  }
  return UserIntercomSummary(userId, receiveAudio, streamAudio, receiveCamera, streamCamera);
}

// Emptied, the session adds nothing to a merge even while the pool still lists it.
void IntercomSummaryManager::onUserSessionIsAboutToBeDestroyed(UserSession *session) {
  session->setUserIntercomSummary(UserIntercomSummary(session->userId(), {}, {}, {}, {}));
}

// Sends the merge, not the session's own summary: if one session drops room 4 while another keeps
// it, clients still see 4.
void IntercomSummaryManager::onUserSessionUserIntercomSummaryChanged(UserSession *session) {
  const qint64 userId = session->userId();
  tcpConnectionsOfUsersSharingRoomsWithUser(m_server, userId)
      .sendToClients(UserIntercomSummaryChangedEvent(mergedUserIntercomSummary(userId)));
}
