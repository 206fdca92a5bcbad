#pragma once

#include <QByteArray>
#include <QSharedDataPointer>
#include <QString>

class UserSelfRegistrationOptionsData;

// Whether people may create their own accounts and must verify their e-mail address first:
// the payload of the self-registration server property. Stored as two Bools, written even for
// the null value.
class UserSelfRegistrationOptions {
 public:
  // The null value: both switches off.
  UserSelfRegistrationOptions();
  UserSelfRegistrationOptions(bool isUserSelfRegistrationEnabled,
                              bool isEmailVerificationRequired);
  UserSelfRegistrationOptions(const UserSelfRegistrationOptions &other);
  UserSelfRegistrationOptions(UserSelfRegistrationOptions &&other) noexcept;
  UserSelfRegistrationOptions &operator=(const UserSelfRegistrationOptions &other);
  UserSelfRegistrationOptions &operator=(UserSelfRegistrationOptions &&other) noexcept;
  ~UserSelfRegistrationOptions();

  // Self-registration off, no e-mail verification.
  static const UserSelfRegistrationOptions &defaultOptions();

  bool isNull() const;
  bool isUserSelfRegistrationEnabled() const;
  bool isEmailVerificationRequired() const;

  // Unreadable bytes (empty ones too) log the reader's error text and give the null value.
  static UserSelfRegistrationOptions fromByteArray(const QByteArray &bytes);
  QByteArray toByteArray() const;

  bool operator==(const UserSelfRegistrationOptions &other) const;

  QString toString() const;

 private:
  QSharedDataPointer<UserSelfRegistrationOptionsData> d;
};
