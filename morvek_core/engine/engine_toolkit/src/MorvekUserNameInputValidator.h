#pragma once

#include "UserNameInputValidator.h"

class Engine;

// The user-name rule plus: no stored user may have the name yet, in any letter case. Used on
// the engine's thread.
class MorvekUserNameInputValidator : public UserNameInputValidator {
 public:
  // The engine is not owned and must outlive the validator.
  explicit MorvekUserNameInputValidator(Engine *engine, QObject *parent = nullptr);

  InputValidationResult validate(const QString &text) const override;

 private:
  Engine *m_engine;
};
