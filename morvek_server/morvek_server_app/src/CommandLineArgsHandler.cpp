/*
 * Turns the command line's account request into either a refusal text or a change to the stored
 * users, in three stages that the start-up calls in order. inputRefusal judges the typed text
 * alone, userRefusal looks the name up in the database file, and execute works through the running
 * engine's UserEngine. The first two return an empty string to let the start go on, while execute
 * reports through the log alone. The command methods validate again because they are public and
 * rely on no earlier call.
 */
#include "CommandLineArgsHandler.h"

#include <QDebug>
#include <QFileInfo>

#include "AccountCommandTexts.h"
#include "Engine.h"
#include "MorvekUserNameInputValidator.h"
#include "PasswordInputValidator.h"
#include "StorageImpl.h"
#include "User.h"
#include "UserDao.h"
#include "UserEngine.h"
#include "UserNameInputValidator.h"
#include "UtcClock.h"

namespace texts = account_command_texts;

CommandLineArgsHandler::CommandLineArgsHandler(const CommandLineArgs &args) : m_args(args) {}

QString CommandLineArgsHandler::inputRefusal() const {
  if (!m_args.createAdmin() && !m_args.changePassword()) {
    return QString();
  }
  // Only a new account's name is held to the naming rules; for a password change the name just has
  // to match a stored user, which userRefusal looks up.
  if (m_args.createAdmin()) {
    const InputValidationResult userName = UserNameInputValidator().validate(m_args.userName());
    if (!userName.isValid()) {
      return texts::refusedUserName(userName.message());
    }
  }
  const InputValidationResult password = PasswordInputValidator(1).validate(m_args.password());
  if (!password.isValid()) {
    return texts::refusedPassword(m_args.createAdmin(), password.message());
  }
  return QString();
}

QString CommandLineArgsHandler::userRefusal(const QString &databaseFilePath) const {
  if (!m_args.changePassword()) {
    return QString();
  }
  // Opening a missing file would create the database.
  if (QFileInfo::exists(databaseFilePath)) {
    // Local to this block, so it is destroyed on both ways out, before the start-up opens its own
    // storage on the same path.
    storage_impl::StorageImpl storage(databaseFilePath);
    if (!storage.userDao()->selectUserByUserName(m_args.userName()).isNull()) {
      return QString();
    }
  }
  return texts::userNotFound(m_args.userName());
}

void CommandLineArgsHandler::execute(Engine *engine) const {
  if (m_args.createAdmin()) {
    executeCreateAdminCommand(engine);
  }
  if (m_args.changePassword()) {
    executeUpdateUserPasswordCommand(engine);
  }
}

bool CommandLineArgsHandler::executeCreateAdminCommand(Engine *engine) const {
  const InputValidationResult userNameResult =
      MorvekUserNameInputValidator(engine).validate(m_args.userName());
  if (!userNameResult.isValid()) {
    // The general rules were checked before the start; what is left is a taken name, which
    // does not stop the start: a command left in a unit would otherwise stop every later one.
    qWarning() << (UserNameInputValidator().validate(m_args.userName()).isValid()
                       ? texts::userNameTaken(userNameResult.message())
                       : texts::createAdminFailure() + userNameResult.message());
    return false;
  }
  const InputValidationResult passwordResult = PasswordInputValidator(1).validate(m_args.password());
  if (!passwordResult.isValid()) {
    qWarning() << texts::createAdminFailure() + passwordResult.message();
    return false;
  }
  UserEngine *userEngine = engine->userEngine();
  UserProperties properties;
  properties.m_nickname = QStringLiteral("Administrator ") + m_args.userName();
  // One clock reading fills both time fields, so a new account's creation and update times are
  // equal.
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
    qWarning() << texts::changePasswordFailure() + passwordResult.message();
    return false;
  }
  UserEngine *userEngine = engine->userEngine();
  const User user = userEngine->userByUserName(m_args.userName());
  // Nothing is written for an unknown name: a password change never creates the account.
  if (user.isNull()) {
    qWarning() << QStringLiteral("User with username: ") + m_args.userName() +
                      QStringLiteral(" not found.");
    return false;
  }
  // The update hands over a complete user, so each value that must survive is copied from the one
  // just read, the id, status, administrator flag and creation time among them. Only the password
  // hash and the update time are new; a field left out here would be lost or reset.
  userEngine->updateUser(User(user.userId(), user.userName(),
                              User::passwordHashFromPassword(m_args.password()), user.status(),
                              user.isAdmin(), user.properties(), user.createdUtcMillis(),
                              currentUtcMillis()));
  qInfo() << QStringLiteral("Successfully updated password of user: ") + m_args.userName();
  return true;
}
