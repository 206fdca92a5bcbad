#include "MorvekUserNameInputValidator.h"

#include "Engine.h"
#include "UserEngine.h"

MorvekUserNameInputValidator::MorvekUserNameInputValidator(Engine *engine, QObject *parent)
    : UserNameInputValidator(parent), m_engine(engine) {}

InputValidationResult MorvekUserNameInputValidator::validate(const QString &text) const {
  const InputValidationResult result = UserNameInputValidator::validate(text);
  if (!result.isValid()) {
    return result;
  }
  // A stored name may be the normalised form of what is typed now ("alice" for "Alice"), or
  // the text itself, so both count as taken.
  UserEngine *userEngine = m_engine->userEngine();
  bool isTaken = !userEngine->userByUserName(text).isNull();
  if (!isTaken && result.text() != text) {
    isTaken = !userEngine->userByUserName(result.text()).isNull();
  }
  if (isTaken) {
    const QString message =
        QStringLiteral("The \"") + text + QStringLiteral("\" username is already taken");
    return InputValidationResult(false, text, message, errorColor());
  }
  return result;
}
