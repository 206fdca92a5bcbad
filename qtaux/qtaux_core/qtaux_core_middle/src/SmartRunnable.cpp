/*
 * Keeps the ids of live tasks in one mutex-guarded set for the whole process; a task counts as
 * cancelled once its id is gone from the set. Cancelling by id thus needs no pointer to a task
 * that the pool may already have deleted.
 */
#include "SmartRunnable.h"

#include <QMutex>
#include <QSet>

#include "ExecutionMonitor.h"

namespace {

struct SmartRunnableRegistry {
  QMutex m_mutex;
  QSet<qint64> m_liveIds;
  qint64 m_nextId = 0;
};

SmartRunnableRegistry &registry() {
  static SmartRunnableRegistry instance;
  return instance;
}

qint64 registerNewId() {
  SmartRunnableRegistry &r = registry();
  QMutexLocker locker(&r.m_mutex);
  // Ids are not reused, so a late cancel() cannot hit a newer task.
  const qint64 id = r.m_nextId++;
  r.m_liveIds.insert(id);
  return id;
}

}  // namespace

SmartRunnable::SmartRunnable() : m_id(registerNewId()) {}

SmartRunnable::~SmartRunnable() {
  SmartRunnableRegistry &r = registry();
  QMutexLocker locker(&r.m_mutex);
  r.m_liveIds.remove(m_id);
}

void SmartRunnable::run() {
  if (isCancelled()) {
    return;
  }
  ExecutionMonitor::execute([this] { runTask(); });
}

qint64 SmartRunnable::id() const { return m_id; }

void SmartRunnable::cancel(qint64 id) {
  SmartRunnableRegistry &r = registry();
  QMutexLocker locker(&r.m_mutex);
  r.m_liveIds.remove(id);
}

bool SmartRunnable::isCancelled() const {
  SmartRunnableRegistry &r = registry();
  QMutexLocker locker(&r.m_mutex);
  return !r.m_liveIds.contains(m_id);
}
