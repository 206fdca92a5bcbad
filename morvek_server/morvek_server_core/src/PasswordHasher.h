#pragma once

#include <QObject>
#include <QString>
#include <functional>

// Makes new password hashes for bulk and account work (imports, created users, changed
// passwords, self-registrations) on one thread of its own, apart from the logins' pool and at a
// lower priority than it and the main thread: the hash is deliberately slow, the main thread
// must never wait for one, and a long import must never queue its hashes ahead of a login.
// Hashes are made one at a time in the order asked.
class PasswordHasher {
 public:
  // Calls done with the new hash text, on the context's thread, once it is made; not at all
  // when the context is destroyed first.
  static void hash(const QString &password, QObject *context,
                   std::function<void(const QString &passwordHash)> done);

  // Test seam: while held, hashes asked for wait in order without starting; releasing starts
  // them. Main thread only.
  static void holdQueue();
  static void releaseQueue();
};
