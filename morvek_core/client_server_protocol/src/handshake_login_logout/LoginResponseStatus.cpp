/*
 * Maps login status numbers to names and checks numbers that arrive from outside. The switch in
 * nameOf serves both uses: fromInt accepts a number only if it has a name there, and name returns
 * that text.
 */
#include "handshake_login_logout/LoginResponseStatus.h"
#include "LogFloodLimit.h"

#include <QDebug>

namespace {

const char *nameOf(LoginResponseStatus::Value value) {
  switch (value) {
    case LoginResponseStatus::Success:
      return "Success";
    case LoginResponseStatus::NoSuchUserError:
      return "NoSuchUserError";
    case LoginResponseStatus::InvalidPasswordError:
      return "InvalidPasswordError";
    case LoginResponseStatus::UnknownError:
      return "UnknownError";
    case LoginResponseStatus::AccountIsNotActiveError:
      return "AccountIsNotActiveError";
    case LoginResponseStatus::DirectoryServerInvalidCredentialsError:
      return "DirectoryServerInvalidCredentialsError";
    case LoginResponseStatus::DirectoryServerUnavailableError:
      return "DirectoryServerUnavailableError";
    case LoginResponseStatus::DirectoryServerMisconfigurationError:
      return "DirectoryServerMisconfigurationError";
    case LoginResponseStatus::DirectoryServerDuplicateUsersError:
      return "DirectoryServerDuplicateUsersError";
    case LoginResponseStatus::DirectoryServerUserSearchError:
      return "DirectoryServerUserSearchError";
    case LoginResponseStatus::DirectoryServerUnsupportedUserNameError:
      return "DirectoryServerUnsupportedUserNameError";
  }
  // Null marks a number without an enumerator, such as the gap at 7. A new enumerator must get a
  // case above, or fromInt will turn it into UnknownError.
  return nullptr;
}

}  // namespace

LoginResponseStatus LoginResponseStatus::fromInt(int intValue) {
  // The range test must come before the cast: Value is eight bits wide, so 256 would wrap to 0 and
  // pass as Success.
  if (intValue >= -128 && intValue <= 127 && nameOf(static_cast<Value>(intValue)) != nullptr) {
    return static_cast<Value>(intValue);
  }
  static LogFloodLimit s_limit;
  if (const LogFloodLimit::Admission admission = s_limit.admit()) {
    qCritical() << "Unexpected value:" << intValue << admission;
  }
  return UnknownError;
}

QString LoginResponseStatus::name() const {
  if (const char *name = nameOf(m_value)) {
    return QString::fromLatin1(name);
  }
  // Reachable because the constructor takes a Value unchecked, so a cast number can be stored
  // without going through fromInt.
  qCritical() << "Unexpected m_value:" << int(m_value);
  return QString::number(int(m_value));
}
