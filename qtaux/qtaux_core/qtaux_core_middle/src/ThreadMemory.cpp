#include "ThreadMemory.h"

#include <QObject>
#include <QtGlobal>

// Qt's private headers are bound to the Qt they come with; outside the series they were read
// for, the list is left as it is.
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0) && QT_VERSION < QT_VERSION_CHECK(7, 0, 0)
#define QTAUX_SQUEEZE_POSTED_EVENTS 1
#include <QtCore/private/qobject_p.h>
#include <QtCore/private/qthread_p.h>
#endif

#if defined(__GLIBC__)
#include <malloc.h>

#include <array>
#include <cstdlib>
#include <mutex>
#include <system_error>
#include <thread>
#endif

namespace thread_memory {

void releaseSparePostedEventCapacity() {
#if defined(QTAUX_SQUEEZE_POSTED_EVENTS)
  // A new object belongs to the calling thread.
  const QObject probe;
  QPostEventList &events = QObjectPrivate::get(&probe)->threadData.loadRelaxed()->postEventList;
  // Qt reads the list by index under this lock, never by a pointer kept across it.
  const QMutexLocker lock(&events.mutex);
  events.squeeze();
#endif
}

void releaseCachedFreedBlocks() {
#if defined(__GLIBC__)
  constexpr size_t kSmallestRequest = 24;
  constexpr size_t kLargestCachedRequest = 1032;
  // Requests of 24 + 16 k bytes fall into the cache's size classes one by one.
  constexpr size_t kSizeClasses = (kLargestCachedRequest - kSmallestRequest) / 16 + 1;
  constexpr size_t kCachedPerSize = 7;
  // A request is served from the cache while it has a block of its class: these take them out.
  std::array<void *, kSizeClasses * kCachedPerSize> blocks{};
  auto block = blocks.begin();
  for (size_t size = kSmallestRequest; size <= kLargestCachedRequest; size += 16) {
    for (size_t i = 0; i < kCachedPerSize; ++i) {
      *block++ = std::malloc(size);
    }
  }
  // Freed here they would only fill the cache again. A thread frees into its own cache and
  // hands that to the arenas when it ends; one at a time, so that each takes over the arena and
  // the stack that the one before left, instead of making its own.
  const auto freeAll = [&blocks] {
    for (void *taken : blocks) {
      std::free(taken);
    }
  };
  static std::mutex oneAtATime;
  const std::lock_guard<std::mutex> lock(oneAtATime);
  try {
    std::thread(freeAll).join();
  } catch (const std::system_error &) {
    freeAll();
  }
#endif
}

void returnFreePagesToSystem() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace thread_memory
