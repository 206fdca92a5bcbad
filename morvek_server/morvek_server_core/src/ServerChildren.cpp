// The children of the server object that do nothing yet.
#include "CanUsersChangePasswordChangeWatcher.h"
#include "DirectoryServerSynchronizer.h"
#include "EngineEventHandler.h"
#include "IntercomSummaryManager.h"
#include "MorvekServer.h"
#include "PresenceStatusManager.h"
#include "UserSessionInfoWatcher.h"
#include "UserSessionPreserver.h"
#include "UsersIntercomPermissionsChangeWatcher.h"

PresenceStatusManager::PresenceStatusManager(MorvekServer *server) : QObject(server) {}
IntercomSummaryManager::IntercomSummaryManager(MorvekServer *server) : QObject(server) {}
UserSessionInfoWatcher::UserSessionInfoWatcher(MorvekServer *server) : QObject(server) {}
UserSessionPreserver::UserSessionPreserver(MorvekServer *server) : QObject(server) {}
EngineEventHandler::EngineEventHandler(MorvekServer *server) : QObject(server) {}
UsersIntercomPermissionsChangeWatcher::UsersIntercomPermissionsChangeWatcher(
    MorvekServer *server)
    : QObject(server) {}
CanUsersChangePasswordChangeWatcher::CanUsersChangePasswordChangeWatcher(MorvekServer *server)
    : QObject(server) {}
DirectoryServerSynchronizer::DirectoryServerSynchronizer(Engine *, MorvekServer *server)
    : QObject(server) {}
