/*
 * Runs the slow password work on a bounded thread pool and brings each result back to the
 * context's thread through a promise. verify(), verifyLogin() and hashToStore() differ in the work
 * they hand to runOnPool(); each copies its strings into the job, so the caller's may go at once.
 */
#include "PasswordVerifier.h"

#include <QThread>
#include <QThreadPool>
#include <atomic>
#include <memory>

#include "User.h"
#include "impl/PromiseAnsweringOn.h"

namespace {

// Waits for the checks still running when the process ends.
QThreadPool &verificationThreadPool() {
  static QThreadPool pool;
  // The initializer of a local static runs once, even with several threads calling, so the pool is
  // set up before anyone gets it.
  static const bool isSetUp = [] {
    // One thread per core the system reports, but at least 1 and at most kMaxThreadCount.
    pool.setMaxThreadCount(
        qBound(1, QThread::idealThreadCount(), PasswordVerifier::kMaxThreadCount));
    pool.setObjectName(QStringLiteral("PasswordVerifier"));
    return true;
  }();
  static_cast<void>(isSetUp);
  return pool;
}

// Runs work on the pool and hands its result to done on the context's thread (a default value
// when the work gave none).
template <typename T>
void runOnPool(QObject *context, std::function<T()> work, std::function<void(const T &)> done) {
  auto promise = morvek_server_core_impl::promiseAnsweringOn<T>(context, std::move(done));
  verificationThreadPool().start([promise, work = std::move(work)] {
    promise->addResult(work());
    promise->finish();
  });
}

std::atomic<quint64> g_verificationCount{0};

// Relaxed order is enough, as the count guards no other data. hashToStore() calls User directly,
// so its comparisons are not counted.
bool countedVerify(const QString &password, const QString &passwordHash) {
  g_verificationCount.fetch_add(1, std::memory_order_relaxed);
  return User::verifyPassword(password, passwordHash);
}

// The defaults mean a failed check; newHash stays empty unless a matching password needs a
// stronger hash.
struct LoginCheck {
  bool isMatch = false;
  QString newHash;
};

}  // namespace

void PasswordVerifier::verify(const QString &password, const QString &passwordHash,
                              QObject *context, std::function<void(bool isMatch)> done) {
  runOnPool<bool>(
      context, [password, passwordHash] { return countedVerify(password, passwordHash); },
      [done = std::move(done)](const bool &isMatch) { done(isMatch); });
}

void PasswordVerifier::verifyLogin(const QString &password, const QString &passwordHash,
                                   QObject *context,
                                   std::function<void(bool isMatch, const QString &newHash)> done) {
  runOnPool<LoginCheck>(
      context,
      [password, passwordHash] {
        LoginCheck check;
        // An empty hash stands for no known user. The comparison is made for its duration alone
        // and its result is dropped, so even a password that fits the dummy hash leaves isMatch
        // false.
        if (passwordHash.isEmpty()) {
          countedVerify(password, User::dummyPasswordHash());
          return check;
        }
        check.isMatch = countedVerify(password, passwordHash);
        // Only a match proves that the password is the user's, so only then may a hash of it
        // replace the stored one. The extra hashing also stays on the pool thread.
        if (check.isMatch && User::isPasswordHashWeakerThanNew(passwordHash)) {
          check.newHash = User::passwordHashFromPassword(password);
        }
        return check;
      },
      [done = std::move(done)](const LoginCheck &check) { done(check.isMatch, check.newHash); });
}

quint64 PasswordVerifier::verificationCount() {
  return g_verificationCount.load(std::memory_order_relaxed);
}

void PasswordVerifier::hashToStore(const QString &password, const QString &storedHash,
                                   QObject *context,
                                   std::function<void(const QString &passwordHash)> done) {
  runOnPool<QString>(
      context,
      [password, storedHash] {
        // A password that already fits keeps its stored hash text unchanged, even a weak one; only
        // a different password costs a new hash on top of the comparison.
        if (User::verifyPassword(password, storedHash)) {
          return storedHash;
        }
        return User::passwordHashFromPassword(password);
      },
      std::move(done));
}
