/*
 * Builds the log messages for creating an administrator and changing a password out of shared
 * parts. The longer texts call the shorter ones for the failure, the password rule and the
 * variable's name, so a change there shows in all messages that use them. A flag chooses between
 * the two commands where both share a message. The functions only return text; logging it and
 * ending the process are left to the caller.
 */
#include "AccountCommandTexts.h"

#include "CommandLineArgs.h"
#include "UserNameInputValidator.h"

namespace account_command_texts {
namespace {

// Takes the quoting from CommandLineArgs, so "password" reads '--password' here as in the parser's
// own messages.
QString ref(const char *name) { return CommandLineArgs::optionReference(QLatin1String(name)); }

QString commandFailure(bool isCreateAdmin) {
  return isCreateAdmin ? createAdminFailure() : changePasswordFailure();
}

QString commandReference(bool isCreateAdmin) {
  return ref(isCreateAdmin ? "create-admin" : "change-password");
}

}  // namespace

QString passwordVariable() { return QLatin1String(kPasswordVariableName); }

QString passwordRule() {
  return QStringLiteral(
      "Password must be between 1 and 128 characters long and use only Latin letters, numbers, "
      "and special characters (printable ASCII without blanks).");
}

// The trailing blank belongs to the text: callers append the reason directly.
QString createAdminFailure() { return QStringLiteral("Failed to create user with admin rights. "); }

QString changePasswordFailure() { return QStringLiteral("Failed to update user password. "); }

// `reason` has to come without a full stop, because one is added after it.
QString refusedPassword(bool isCreateAdmin, const QString &reason) {
  return commandFailure(isCreateAdmin) + reason + QStringLiteral(". ") + passwordRule() +
         QStringLiteral(" Nothing was changed; start again with such a password.");
}

QString refusedUserName(const QString &reason) {
  return createAdminFailure() + reason + QStringLiteral(". ") +
         UserNameInputValidator().description() +
         QStringLiteral(". Nothing was changed; start again with such a username.");
}

QString emptyPasswordVariable(bool isCreateAdmin) {
  return QStringLiteral("The ") + passwordVariable() +
         QStringLiteral(" environment variable is empty, so ") + commandReference(isCreateAdmin) +
         QStringLiteral(" has no password. Nothing was changed; set ") + passwordVariable() +
         QStringLiteral(" to the password, or give ") + ref("password") + QStringLiteral(".");
}

// Only the middle part depends on the command; the hint about the variable is common to both.
QString missingPassword(bool isCreateAdmin) {
  return QStringLiteral("The ") + ref("password") +
         (isCreateAdmin ? QStringLiteral(" option is required to create new user with admin rights.")
                        : QStringLiteral(" option is required to update user password.")) +
         QStringLiteral(" The ") + passwordVariable() +
         QStringLiteral(" environment variable can give it instead.");
}

QString userNotFound(const QString &userName) {
  return QStringLiteral("User with username: ") + userName +
         QStringLiteral(" not found. Nothing was changed; ") + ref("change-password") +
         QStringLiteral(" sets the password of an existing user, ") + ref("create-admin") +
         QStringLiteral(" makes a new administrator.");
}

QString userNameTaken(const QString &reason) {
  return createAdminFailure() + reason + QStringLiteral(". To set a new password for that user, use ") +
         ref("change-password") + QStringLiteral(" instead.");
}

}  // namespace account_command_texts
