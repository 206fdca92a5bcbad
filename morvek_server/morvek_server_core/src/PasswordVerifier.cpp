#include "PasswordVerifier.h"

#include <QFutureWatcher>
#include <QPromise>
#include <QThread>
#include <QThreadPool>
#include <atomic>
#include <memory>

#include "User.h"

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

// Runs work on the pool and hands its result to done on the context's thread.
template <typename Result>
void runOnPool(QObject *context, std::function<Result()> work,
               std::function<void(bool hasResult, const Result &)> done) {
  auto promise = std::make_shared<QPromise<Result>>();
  // A child of the context: a context that goes first takes the answer with it.
  auto *watcher = new QFutureWatcher<Result>(context);
  QObject::connect(watcher, &QFutureWatcher<Result>::finished, context,
                   [watcher, done = std::move(done)] {
                     watcher->deleteLater();
                     const bool hasResult = watcher->future().resultCount() > 0;
                     done(hasResult, hasResult ? watcher->result() : Result());
                   });
  watcher->setFuture(promise->future());
  promise->start();
  verificationThreadPool().start([promise, work = std::move(work)] {
    promise->addResult(work());
    promise->finish();
  });
}

std::atomic<quint64> g_verificationCount{0};

bool countedVerify(const QString &password, const QString &passwordHash) {
  g_verificationCount.fetch_add(1, std::memory_order_relaxed);
  return User::verifyPassword(password, passwordHash);
}

struct LoginCheck {
  bool isMatch = false;
  QString newHash;
};

}  // namespace

void PasswordVerifier::verify(const QString &password, const QString &passwordHash,
                              QObject *context, std::function<void(bool isMatch)> done) {
  runOnPool<bool>(
      context, [password, passwordHash] { return countedVerify(password, passwordHash); },
      [done = std::move(done)](bool hasResult, bool isMatch) { done(hasResult && isMatch); });
}

void PasswordVerifier::verifyLogin(const QString &password, const QString &passwordHash,
                                   QObject *context,
                                   std::function<void(bool isMatch, const QString &newHash)> done) {
  runOnPool<LoginCheck>(
      context,
      [password, passwordHash] {
        LoginCheck check;
        if (passwordHash.isEmpty()) {
          countedVerify(password, User::dummyPasswordHash());
          return check;
        }
        check.isMatch = countedVerify(password, passwordHash);
        if (check.isMatch && User::isPasswordHashWeakerThanNew(passwordHash)) {
          check.newHash = User::passwordHashFromPassword(password);
        }
        return check;
      },
      [done = std::move(done)](bool hasResult, const LoginCheck &check) {
        done(hasResult && check.isMatch, check.newHash);
      });
}

quint64 PasswordVerifier::verificationCount() {
  return g_verificationCount.load(std::memory_order_relaxed);
}
