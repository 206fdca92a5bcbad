#include "PasswordHasher.h"

#include <QList>
#include <QPromise>
#include <QThreadPool>
#include <memory>
#include <utility>

#include "ThreadPriority.h"
#include "User.h"
#include "impl/PromiseAnsweringOn.h"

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
  auto promise = morvek_server_core_impl::promiseAnsweringOn<QString>(context, std::move(done));
  std::function<void()> job = [promise, password] {
    // A long import slows down instead of the logins' pool and the main thread.
    thread_priority::lowerCallingThreadsPriority();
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
