#include "PasswordHasher.h"

#include <QFutureWatcher>
#include <QList>
#include <QPromise>
#include <QThreadPool>
#include <memory>

#include "User.h"

namespace {

struct HashQueue {
  // One thread, so that work is done in order; the pool waits for it when the process ends.
  QThreadPool pool;
  bool isHeld = false;
  QList<std::function<void()>> heldJobs;

  HashQueue() {
    pool.setMaxThreadCount(1);
    pool.setObjectName(QStringLiteral("PasswordHasher"));
  }
};

HashQueue &hashQueue() {
  static HashQueue queue;
  return queue;
}

}  // namespace

void PasswordHasher::hash(const QString &password, QObject *context,
                          std::function<void(const QString &passwordHash)> done) {
  auto promise = std::make_shared<QPromise<QString>>();
  // A child of the context: a context that goes first takes the answer with it.
  auto *watcher = new QFutureWatcher<QString>(context);
  QObject::connect(watcher, &QFutureWatcher<QString>::finished, context,
                   [watcher, done = std::move(done)] {
                     watcher->deleteLater();
                     done(watcher->future().resultCount() > 0 ? watcher->result() : QString());
                   });
  watcher->setFuture(promise->future());
  promise->start();
  std::function<void()> job = [promise, password] {
    promise->addResult(User::passwordHashFromPassword(password));
    promise->finish();
  };
  HashQueue &queue = hashQueue();
  if (queue.isHeld) {
    queue.heldJobs.append(std::move(job));
    return;
  }
  queue.pool.start(std::move(job));
}

void PasswordHasher::holdQueue() { hashQueue().isHeld = true; }

void PasswordHasher::releaseQueue() {
  HashQueue &queue = hashQueue();
  queue.isHeld = false;
  const QList<std::function<void()>> jobs = std::exchange(queue.heldJobs, {});
  for (const std::function<void()> &job : jobs) {
    queue.pool.start(job);
  }
}
