// The children of the server object that do nothing yet.
#include "CanUsersChangePasswordChangeWatcher.h"
#include "DirectoryServerSynchronizer.h"
#include "EngineEventHandler.h"
#include "IntercomSummaryManager.h"
#include "MorvekServer.h"
#include "PresenceStatusManager.h"
#include "UdpDatagramProcessorHandler.h"
#include "UserSession.h"
#include "UserSessionPool.h"
#include "UserSessionInfoWatcher.h"
#include "UserSessionPreserver.h"
#include "UsersIntercomPermissionsChangeWatcher.h"

// The server has to be the parent: presenceStatus casts parent() back to MorvekServer.
PresenceStatusManager::PresenceStatusManager(MorvekServer *server) : QObject(server) {}
IntercomSummaryManager::IntercomSummaryManager(MorvekServer *server)
    : QObject(server), m_server(server) {}

// Unites the rooms of all the user's sessions, list by list. If one session receives audio from
// room 4 and another from rooms 4 and 7, the merged list holds 4 and 7. A user without sessions
// gets four empty lists.
UserIntercomSummary IntercomSummaryManager::mergedUserIntercomSummary(qint64 userId) {
  FlatSet<qint64> lists[4];
  for (const UserSession *session : m_server->userSessionPool()->userSessionsByUserId(userId)) {
    const UserIntercomSummary &summary = session->userIntercomSummary();
    // The order has to match the constructor call at the end: audio received, audio sent, camera
    // received, camera sent. A swap would compile and mix up the directions, as all four have the
    // same type.
    const FlatSet<qint64> *parts[4] = {
        &summary.roomIdsToReceiveAudioFrom(), &summary.roomIdsToStreamAudioTo(),
        &summary.roomIdsToReceiveCameraFrom(), &summary.roomIdsToStreamCameraTo()};
    for (int index = 0; index < 4; ++index) {
      for (const qint64 roomId : *parts[index]) {
        lists[index].insert(roomId);
      }
    }
  }
  return UserIntercomSummary(userId, lists[0], lists[1], lists[2], lists[3]);
}
UserSessionInfoWatcher::UserSessionInfoWatcher(MorvekServer *server) : QObject(server) {}
UserSessionPreserver::UserSessionPreserver(MorvekServer *server) : QObject(server) {}
EngineEventHandler::EngineEventHandler(MorvekServer *server) : QObject(server) {}
UsersIntercomPermissionsChangeWatcher::UsersIntercomPermissionsChangeWatcher(
    MorvekServer *server)
    : QObject(server) {}
CanUsersChangePasswordChangeWatcher::CanUsersChangePasswordChangeWatcher(MorvekServer *server)
    : QObject(server) {}
// The processor is accepted but not used; only the parent is set.
UdpDatagramProcessorHandler::UdpDatagramProcessorHandler(UdpDatagramProcessor *,
                                                         MorvekServer *server)
    : QObject(server) {}
// The engine is likewise not used here.
DirectoryServerSynchronizer::DirectoryServerSynchronizer(Engine *, MorvekServer *server)
    : QObject(server) {}
