#pragma once

#include <QObject>
#include <QString>
#include <functional>

// Checks a password against its stored hash on a small pool of threads of its own: the hash is
// deliberately slow, and the main thread must never wait for one. Checks queue up beyond the
// pool's threads, so a peer that floods wrong passwords costs only those threads.
class PasswordVerifier {
 public:
  static constexpr int kMaxThreadCount = 4;

  // Calls done with whether the password matches, on the context's thread, once the check has
  // run; not at all when the context is destroyed first.
  static void verify(const QString &password, const QString &passwordHash, QObject *context,
                     std::function<void(bool isMatch)> done);

  // The same for a login. An empty hash stands for an unknown user name: the password is checked
  // against User::dummyPasswordHash, so that the answer takes as long as for a known name, and
  // never matches. A match with a hash weaker than new ones also brings a new hash of the
  // password (empty otherwise), made on the same thread.
  static void verifyLogin(const QString &password, const QString &passwordHash, QObject *context,
                          std::function<void(bool isMatch, const QString &newHash)> done);

  // How many password checks have run in this process, for the tests that count them.
  static quint64 verificationCount();

  // Calls done, as verify does, with the hash to store for a password that has just been
  // accepted elsewhere (by the directory at a login): the stored one when it matches, else a
  // new one. Runs on the same pool, being part of a login.
  static void hashToStore(const QString &password, const QString &storedHash, QObject *context,
                          std::function<void(const QString &passwordHash)> done);
};
