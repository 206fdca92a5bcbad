/*
 * Carries out the control server's messages on behalf of the executor. The handlers keep no state:
 * what they need comes from the message and from the executor, which gives access to the engine,
 * the listener address and the way back to the server. Account changes go through the user engine.
 */
#include "impl/ControlMessageHandlers.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>

#include "Engine.h"
#include "User.h"
#include "UserEngine.h"
#include "UtcClock.h"
#include "control/CreateOrUpdateAdminAccountCommand.h"
#include "control/ServerErrorEvent.h"
#include "control/ServerInitialInfoRequest.h"
#include "control/ServerInitialInfoResponse.h"
#include "impl/MorvekServerControlExecutorImpl.h"

namespace morvek_server_control_executor_impl {

using namespace morvek_server_control_protocol;

void ServerErrorEventHandler::handle(const ServerErrorEvent &event,
                                     MorvekServerControlExecutorImpl *) {
  qWarning() << event.explanation();
}

void ServerInitialInfoRequestHandler::handle(const ServerInitialInfoRequest &request,
                                             MorvekServerControlExecutorImpl *executor) {
  const HostPort &listen = executor->listenHostPort();
  executor->sendToServer(
      ServerInitialInfoResponse(request.requestId(), QCoreApplication::applicationPid(),
                                QDir::currentPath(), listen.host(), listen.port()));
}

void CreateOrUpdateAdminAccountCommandHandler::handle(
    const CreateOrUpdateAdminAccountCommand &command, MorvekServerControlExecutorImpl *executor) {
  UserEngine *userEngine = executor->engine()->userEngine();
  const User existing = userEngine->userByUserName(command.userName());
  if (existing.isNull()) {
    UserProperties properties;
    properties.m_nickname = QStringLiteral("Administrator");
    const qint64 now = currentUtcMillis();
    userEngine->createUser(User(userEngine->nextUserId(), command.userName(),
                                command.passwordHash(), UserStatus::Active, true, properties, now,
                                now));
    qInfo() << QStringLiteral("Admin account created: User name: ") + command.userName();
    return;
  }
  // With a stored time of 1000, a command of 2000 is applied and its time stored; the same command
  // again compares 2000 with 2000 and changes nothing.
  if (existing.lastModifiedUtcMillis() < command.lastModifiedUtcMillis()) {
    // The update takes a complete user, so the status, admin flag, properties and creation time
    // are copied from the stored account.
    userEngine->updateUser(User(existing.userId(), existing.userName(), command.passwordHash(),
                                existing.status(), existing.isAdmin(), existing.properties(),
                                existing.createdUtcMillis(), command.lastModifiedUtcMillis()));
  }
}

}  // namespace morvek_server_control_executor_impl
