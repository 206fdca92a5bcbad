#include "PasswordHasher.h"

#include <QList>
#include <QPromise>
#include <QThreadPool>
#include <memory>
#include <utility>

#include "User.h"
#include "impl/PromiseAnsweringOn.h"

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace {

constexpr int kHashThreadNiceValue = 10;

// Where CPUs are short, the queue's thread yields to the logins' pool and the main thread, so
// a long import slows down instead of them; on idle CPUs it runs at full speed all the same.
void lowerThisThreadsPriority() {
#ifdef Q_OS_LINUX
  thread_local bool isLowered = false;
  if (!isLowered) {
    isLowered = true;
    // On Linux a nice value is the calling thread's alone.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kHashThreadNiceValue);
  }
#endif
}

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
    lowerThisThreadsPriority();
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
