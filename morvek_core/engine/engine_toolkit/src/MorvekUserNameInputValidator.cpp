#include "MorvekUserNameInputValidator.h"

#include "Engine.h"
#include "TakenUserNames.h"
#include "UserEngine.h"

MorvekUserNameInputValidator::MorvekUserNameInputValidator(Engine *engine, QObject *parent)
    : UserNameInputValidator(parent), m_engine(engine) {}

InputValidationResult MorvekUserNameInputValidator::validate(const QString &text) const {
  const InputValidationResult result = UserNameInputValidator::validate(text);
  if (!result.isValid()) {
    return result;
  }
  // A name that differs from a stored one only in letter case would be mistaken for it.
  const bool isTaken = TakenUserNames(m_engine->userEngine()->allUsers()).contains(text);
  if (isTaken) {
    const QString message =
        QStringLiteral("The \"") + text + QStringLiteral("\" username is already taken");
    return InputValidationResult(false, text, message, errorColor());
  }
  return result;
}
