#include "CommandLineArgsHandler.h"

#include <QDebug>

#include "Engine.h"
#include "MorvekUserNameInputValidator.h"
#include "PasswordInputValidator.h"
#include "User.h"
#include "UserEngine.h"
#include "UtcClock.h"

CommandLineArgsHandler::CommandLineArgsHandler(const CommandLineArgs &args) : m_args(args) {}

void CommandLineArgsHandler::execute(Engine *engine) const {
  if (m_args.createAdmin()) {
    executeCreateAdminCommand(engine);
  }
  if (m_args.changePassword()) {
    executeUpdateUserPasswordCommand(engine);
  }
}

bool CommandLineArgsHandler::executeCreateAdminCommand(Engine *engine) const {
  const QString failure = QStringLiteral("Failed to create user with admin rights. ");
  const InputValidationResult userNameResult =
      MorvekUserNameInputValidator(engine).validate(m_args.userName());
  if (!userNameResult.isValid()) {
    qWarning() << failure + userNameResult.message();
    return false;
  }
  const InputValidationResult passwordResult = PasswordInputValidator(1).validate(m_args.password());
  if (!passwordResult.isValid()) {
    qWarning() << failure + passwordResult.message();
    return false;
  }
  UserEngine *userEngine = engine->userEngine();
  UserProperties properties;
  properties.m_nickname = QStringLiteral("Administrator ") + m_args.userName();
  const qint64 now = currentUtcMillis();
  userEngine->createUser(User(userEngine->nextUserId(), m_args.userName(),
                              User::passwordHashFromPassword(m_args.password()),
                              UserStatus::Active, true, properties, now, now));
  qInfo() << QStringLiteral("Admin account created. Username: ") + m_args.userName();
  return true;
}

bool CommandLineArgsHandler::executeUpdateUserPasswordCommand(Engine *engine) const {
  const InputValidationResult passwordResult = PasswordInputValidator(1).validate(m_args.password());
  if (!passwordResult.isValid()) {
    qWarning() << QStringLiteral("Failed to update user password. ") + passwordResult.message();
    return false;
  }
  UserEngine *userEngine = engine->userEngine();
  const User user = userEngine->userByUserName(m_args.userName());
  if (user.isNull()) {
    qWarning() << QStringLiteral("User with username: ") + m_args.userName() +
                      QStringLiteral(" not found.");
    return false;
  }
  userEngine->updateUser(User(user.userId(), user.userName(),
                              User::passwordHashFromPassword(m_args.password()), user.status(),
                              user.isAdmin(), user.properties(), user.createdUtcMillis(),
                              currentUtcMillis()));
  qInfo() << QStringLiteral("Successfully updated password of user: ") + m_args.userName();
  return true;
}
