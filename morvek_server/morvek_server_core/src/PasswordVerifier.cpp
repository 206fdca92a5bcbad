#include "PasswordVerifier.h"

#include <QThread>
#include <QThreadPool>
#include <memory>

#include "User.h"
#include "impl/PromiseAnsweringOn.h"

namespace {

// Waits for the checks still running when the process ends.
QThreadPool &verificationThreadPool() {
  static QThreadPool pool;
  static const bool isSetUp = [] {
    pool.setMaxThreadCount(
        qBound(1, QThread::idealThreadCount(), PasswordVerifier::kMaxThreadCount));
    pool.setObjectName(QStringLiteral("PasswordVerifier"));
    return true;
  }();
  static_cast<void>(isSetUp);
  return pool;
}

}  // namespace

namespace {

// Runs work on the pool and hands its result to done on the context's thread.
template <typename T>
void runOnPool(QObject *context, std::function<T()> work, std::function<void(const T &)> done) {
  auto promise = morvek_server_core_impl::promiseAnsweringOn<T>(context, std::move(done));
  verificationThreadPool().start([promise, work = std::move(work)] {
    promise->addResult(work());
    promise->finish();
  });
}

}  // namespace

void PasswordVerifier::verify(const QString &password, const QString &passwordHash,
                              QObject *context, std::function<void(bool isMatch)> done) {
  runOnPool<bool>(
      context, [password, passwordHash] { return User::verifyPassword(password, passwordHash); },
      [done = std::move(done)](const bool &isMatch) { done(isMatch); });
}

void PasswordVerifier::hashToStore(const QString &password, const QString &storedHash,
                                   QObject *context,
                                   std::function<void(const QString &passwordHash)> done) {
  runOnPool<QString>(
      context,
      [password, storedHash] {
        if (User::verifyPassword(password, storedHash)) {
          return storedHash;
        }
        return User::passwordHashFromPassword(password);
      },
      std::move(done));
}
