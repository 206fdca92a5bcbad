#include "PasswordVerifier.h"

#include <QFutureWatcher>
#include <QPromise>
#include <QThread>
#include <QThreadPool>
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

}  // namespace

void PasswordVerifier::verify(const QString &password, const QString &passwordHash,
                              QObject *context, std::function<void(bool isMatch)> done) {
  auto promise = std::make_shared<QPromise<bool>>();
  // A child of the context: a context that goes first takes the answer with it.
  auto *watcher = new QFutureWatcher<bool>(context);
  QObject::connect(watcher, &QFutureWatcher<bool>::finished, context,
                   [watcher, done = std::move(done)] {
                     watcher->deleteLater();
                     done(watcher->future().resultCount() > 0 && watcher->result());
                   });
  watcher->setFuture(promise->future());
  promise->start();
  verificationThreadPool().start([promise, password, passwordHash] {
    promise->addResult(User::verifyPassword(password, passwordHash));
    promise->finish();
  });
}
