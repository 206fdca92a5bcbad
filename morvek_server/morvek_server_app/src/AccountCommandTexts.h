#pragma once

#include <QString>

// The texts of the account commands (create an administrator, change a password) that the
// command line, the handler and the application object log, and that the tests assert. A
// refusal says what was refused and what to do instead.
namespace account_command_texts {

// The environment variable that gives the account commands' password when '--password' is
// absent, so that it does not stand in the process list.
inline constexpr char kPasswordVariableName[] = "MORVEK_PASSWORD";
QString passwordVariable();
// The password validator's rule in its own terms: "Password must be between 1 and 128
// characters long and use only Latin letters, numbers, and special characters (printable ASCII
// without blanks)."
QString passwordRule();
// "Failed to create user with admin rights. "
QString createAdminFailure();
// "Failed to update user password. "
QString changePasswordFailure();

// The password validator refused the password: the command's failure, the validator's reason,
// the rule and what to do.
QString refusedPassword(bool isCreateAdmin, const QString &reason);
// The user-name rule refused the name of a new administrator.
QString refusedUserName(const QString &reason);
// '--password' was not given and the environment variable is empty.
QString emptyPasswordVariable(bool isCreateAdmin);
// Neither '--password' nor the environment variable: the command line's own message, which
// names the option, and the variable that may stand in for it.
QString missingPassword(bool isCreateAdmin);
// '--change-password' for a user name that no user has.
QString userNotFound(const QString &userName);
// '--create-admin' for a name that is taken: a warning only, which points to
// '--change-password'. `reason` is the validator's "The "name" username is already taken".
QString userNameTaken(const QString &reason);

}  // namespace account_command_texts
