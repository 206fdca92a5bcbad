#pragma once

#include <QSharedDataPointer>
#include <QString>
#include <QtGlobal>

#include "UserProperties.h"
#include "UserStatus.h"

class UserData;

// One user account. A copyable value with implicitly shared data; a change is made by building
// a new value from the old one's fields. The default value is the null user.
class User {
 public:
  // The PBKDF2 iteration count of new password hashes; each hash text carries its own count,
  // so raising this later keeps stored hashes valid, and a login with an older, smaller count
  // stores a new hash. Verification runs on the login threads, never on the main thread.
  static constexpr int kPasswordHashIterationCount = 600000;

  User();
  User(qint64 userId, const QString &userName, const QString &passwordHash, UserStatus status,
       bool isAdmin, const UserProperties &properties, qint64 createdUtcMillis,
       qint64 lastModifiedUtcMillis);
  User(const User &other);
  User(User &&other) noexcept;
  User &operator=(const User &other);
  User &operator=(User &&other) noexcept;
  ~User();

  bool isNull() const;
  qint64 userId() const;
  const QString &userName() const;
  const QString &passwordHash() const;
  UserStatus status() const;
  bool isAdmin() const;
  const UserProperties &properties() const;
  qint64 createdUtcMillis() const;
  qint64 lastModifiedUtcMillis() const;

  // The nickname, else first and last name, else the user name (each trimmed).
  QString displayName() const;

  bool operator==(const User &other) const;

  // Never shows the password hash in any form.
  QString toString() const;

  // A new salted hash text; two calls with one password give different texts.
  static QString passwordHashFromPassword(const QString &password);
  // The count new hashes get: kPasswordHashIterationCount unless a test lowered it.
  static int passwordHashIterationCount();
  // For tests only, so that the many hashes they make stay cheap; set before any thread hashes.
  static void setPasswordHashIterationCountForTests(int iterationCount);
  // Whether a stored salted hash has fewer iterations than new hashes get, so that a login
  // that has just verified the password should store a new one. False for the old digest form,
  // which is kept as it came, and for anything that is not a hash.
  static bool isPasswordHashWeakerThanNew(const QString &passwordHash);
  // A salted hash of a random password at the current count, made once: an unknown user name is
  // checked against it, so that its answer takes as long as a wrong password's.
  static QString dummyPasswordHash();

  // A hash text of the same form that no password is known to match, made without any
  // derivation: for the passwords nobody is ever told (first-start and test data accounts, new
  // directory users).
  static QString passwordHashNobodyKnows();
  // How many key derivations (hashing or verifying a salted text) this process has run: a
  // seam for tests that a path derives none.
  static quint64 passwordHashDerivationCount();
  // The only way to check a password against a stored hash (salted or old SHA-1 form). Never
  // fails: an empty, unknown or damaged stored text is no match.
  static bool verifyPassword(const QString &password, const QString &passwordHash);

 private:
  QSharedDataPointer<UserData> d;
};
