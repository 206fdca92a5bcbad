#include "EpollEventDispatcher.h"

#include <QtCore/private/qcoreapplication_p.h>
#include <QtCore/private/qobject_p.h>
#include <QtCore/private/qthread_p.h>
#include <QtCore/private/qtimerinfo_unix_p.h>

#include <QCoreApplication>
#include <QHash>
#include <QList>
#include <QSocketNotifier>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <limits>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <vector>

namespace {

// Descriptors taken from the kernel per wait; the rest stay ready for the next one.
constexpr int kMaxEventsPerWait = 256;
constexpr quint64 kWakeUpTag = std::numeric_limits<quint64>::max();

const char *socketTypeName(QSocketNotifier::Type type) {
  switch (type) {
    case QSocketNotifier::Read:
      return "Read";
    case QSocketNotifier::Write:
      return "Write";
    case QSocketNotifier::Exception:
      return "Exception";
  }
  return "";
}

// What activates a notifier of each type, as for poll: a hang-up or an error wakes them all.
struct NotifierTrigger {
  QSocketNotifier::Type type;
  uint32_t watched;
  uint32_t activating;
};
constexpr NotifierTrigger kTriggers[] = {
    {QSocketNotifier::Read, EPOLLIN, EPOLLIN | EPOLLHUP | EPOLLERR},
    {QSocketNotifier::Write, EPOLLOUT, EPOLLOUT | EPOLLHUP | EPOLLERR},
    {QSocketNotifier::Exception, EPOLLPRI, EPOLLPRI | EPOLLHUP | EPOLLERR},
};

// Rounded up, so that a timer is never woken for just before it is due and then spun for.
int timeoutMillis(const timespec &wait) {
  const qint64 millis = qint64(wait.tv_sec) * 1000 + (qint64(wait.tv_nsec) + 999999) / 1000000;
  return int(qMin<qint64>(millis, std::numeric_limits<int>::max()));
}

}  // namespace

struct EpollEventDispatcher::State {
  struct Descriptor {
    QSocketNotifier *notifiers[3] = {nullptr, nullptr, nullptr};
    // What the kernel was last told; the notifiers may want otherwise until applyChanges().
    uint32_t registeredEvents = 0;
    bool isChanged = false;

    bool isEmpty() const { return !notifiers[0] && !notifiers[1] && !notifiers[2]; }
    uint32_t wantedEvents() const {
      uint32_t events = 0;
      for (const NotifierTrigger &trigger : kTriggers) {
        if (notifiers[trigger.type]) {
          events |= trigger.watched;
        }
      }
      return events;
    }
  };

  State();
  ~State();

  void markChanged(int fd, Descriptor &descriptor);
  void applyChanges();
  void removeFromKernel(int fd, const Descriptor &descriptor);
  int consumeWakeUp();
  int markPendingNotifiers(const epoll_event *events, int count);
  int activatePendingNotifiers();

  int epollFd = -1;
  int wakeUpFd = -1;
  QAtomicInt wakeUps;
  QAtomicInt interrupted;
  QHash<int, Descriptor> descriptors;
  // Descriptors whose notifiers changed since the last wait: a socket that enables its write
  // notifier and disables it again in one turn, as every write that goes out at once does,
  // costs the kernel nothing.
  std::vector<int> changed;
  // Taken one at a time, so that a notifier unregistered while others are activated, or a
  // nested loop that activates the rest, never activates a stale one.
  QList<QSocketNotifier *> pendingNotifiers;
  QTimerInfoList timers;
};

EpollEventDispatcher::State::State() {
  epollFd = epoll_create1(EPOLL_CLOEXEC);
  wakeUpFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (epollFd < 0 || wakeUpFd < 0) {
    qFatal("EpollEventDispatcher: cannot continue without epoll and eventfd");
  }
  epoll_event event{};
  event.events = EPOLLIN;
  event.data.u64 = kWakeUpTag;
  if (epoll_ctl(epollFd, EPOLL_CTL_ADD, wakeUpFd, &event) < 0) {
    qFatal("EpollEventDispatcher: cannot continue without a wake-up descriptor");
  }
}

EpollEventDispatcher::State::~State() {
  qDeleteAll(timers);
  ::close(wakeUpFd);
  ::close(epollFd);
}

void EpollEventDispatcher::State::markChanged(int fd, Descriptor &descriptor) {
  if (!descriptor.isChanged) {
    descriptor.isChanged = true;
    changed.push_back(fd);
  }
}

void EpollEventDispatcher::State::applyChanges() {
  while (!changed.empty()) {
    std::vector<int> invalid;
    for (const int fd : changed) {
      const auto found = descriptors.find(fd);
      if (found == descriptors.end() || !found->isChanged) {
        continue;
      }
      Descriptor &descriptor = *found;
      descriptor.isChanged = false;
      const uint32_t wanted = descriptor.wantedEvents();
      if (wanted == descriptor.registeredEvents) {
        continue;
      }
      epoll_event event{};
      event.events = wanted;
      event.data.u64 = quint64(fd);
      int result = 0;
      if (descriptor.registeredEvents == 0) {
        result = epoll_ctl(epollFd, EPOLL_CTL_ADD, fd, &event);
        if (result < 0 && errno == EEXIST) {
          result = epoll_ctl(epollFd, EPOLL_CTL_MOD, fd, &event);
        }
      } else {
        result = epoll_ctl(epollFd, EPOLL_CTL_MOD, fd, &event);
        // Closed and opened again under the same number: the kernel dropped the old one.
        if (result < 0 && errno == ENOENT) {
          result = epoll_ctl(epollFd, EPOLL_CTL_ADD, fd, &event);
        }
      }
      if (result < 0) {
        descriptor.registeredEvents = 0;
        invalid.push_back(fd);
      } else {
        descriptor.registeredEvents = wanted;
      }
    }
    changed.clear();
    // As poll reports an invalid descriptor: the notifiers are told once and switched off.
    for (const int fd : invalid) {
      const auto found = descriptors.constFind(fd);
      if (found == descriptors.constEnd()) {
        continue;
      }
      const Descriptor descriptor = *found;
      for (const NotifierTrigger &trigger : kTriggers) {
        if (QSocketNotifier *notifier = descriptor.notifiers[trigger.type]) {
          qWarning("QSocketNotifier: Invalid socket %d with type %s, disabling...", fd,
                   socketTypeName(trigger.type));
          notifier->setEnabled(false);
        }
      }
    }
  }
}

// At once, not before the next wait: the socket is closed right after its notifiers go, and
// the number may come back for another socket before then.
void EpollEventDispatcher::State::removeFromKernel(int fd, const Descriptor &descriptor) {
  if (descriptor.registeredEvents != 0) {
    // Fails only for a descriptor closed already, which left the set with it.
    epoll_ctl(epollFd, EPOLL_CTL_DEL, fd, nullptr);
  }
}

int EpollEventDispatcher::State::consumeWakeUp() {
  eventfd_t value = 0;
  eventfd_read(wakeUpFd, &value);
  wakeUps.storeRelease(0);
  return 1;
}

int EpollEventDispatcher::State::markPendingNotifiers(const epoll_event *events, int count) {
  int wokenUp = 0;
  // The kernel reports each descriptor once per wait, so only notifiers still pending from
  // before (left by a nested loop) can come twice; the search stays within those.
  const qsizetype pendingBefore = pendingNotifiers.size();
  const auto wasPending = [this, pendingBefore](QSocketNotifier *notifier) {
    const auto begin = pendingNotifiers.cbegin();
    return std::find(begin, begin + pendingBefore, notifier) != begin + pendingBefore;
  };
  for (int i = 0; i < count; ++i) {
    const epoll_event &event = events[i];
    if (event.data.u64 == kWakeUpTag) {
      wokenUp = consumeWakeUp();
      continue;
    }
    const auto found = descriptors.constFind(int(event.data.u64));
    if (found == descriptors.constEnd()) {
      continue;
    }
    for (const NotifierTrigger &trigger : kTriggers) {
      QSocketNotifier *notifier = found->notifiers[trigger.type];
      if (notifier && (event.events & trigger.activating) && !wasPending(notifier)) {
        pendingNotifiers.append(notifier);
      }
    }
  }
  return wokenUp;
}

int EpollEventDispatcher::State::activatePendingNotifiers() {
  int activated = 0;
  QEvent event(QEvent::SockAct);
  while (!pendingNotifiers.isEmpty()) {
    QSocketNotifier *notifier = pendingNotifiers.takeFirst();
    QCoreApplication::sendEvent(notifier, &event);
    ++activated;
  }
  return activated;
}

EpollEventDispatcher::EpollEventDispatcher(QObject *parent)
    : QAbstractEventDispatcher(parent), m_state(std::make_unique<State>()) {}

EpollEventDispatcher::~EpollEventDispatcher() = default;

// The order of QEventDispatcherUNIX: posted events, then one wait, then the descriptors, then
// the timers.
bool EpollEventDispatcher::processEvents(QEventLoop::ProcessEventsFlags flags) {
  State &state = *m_state;
  state.interrupted.storeRelaxed(0);
  emit awake();

  QThreadData *threadData = QObjectPrivate::get(this)->threadData.loadRelaxed();
  QCoreApplicationPrivate::sendPostedEvents(nullptr, 0, threadData);

  const bool includeTimers = !flags.testFlag(QEventLoop::X11ExcludeTimers);
  const bool includeNotifiers = !flags.testFlag(QEventLoop::ExcludeSocketNotifiers);
  const bool canWait = flags.testFlag(QEventLoop::WaitForMoreEvents) &&
                       threadData->canWaitLocked() && !state.interrupted.loadRelaxed();
  if (canWait) {
    emit aboutToBlock();
  }
  if (state.interrupted.loadRelaxed()) {
    return false;
  }

  int timeout = -1;
  timespec wait{0, 0};
  if (!canWait) {
    timeout = 0;
  } else if (includeTimers && state.timers.timerWait(wait)) {
    timeout = timeoutMillis(wait);
  }

  int activated = 0;
  if (includeNotifiers) {
    state.applyChanges();
    epoll_event events[kMaxEventsPerWait];
    const int count = epoll_wait(state.epollFd, events, kMaxEventsPerWait, timeout);
    if (count < 0 && errno != EINTR) {
      qErrnoWarning("epoll_wait");
    }
    if (count > 0) {
      activated += state.markPendingNotifiers(events, count);
      activated += state.activatePendingNotifiers();
    }
  } else {
    // The sockets stay ready in the epoll set; only a wake-up may end this wait.
    pollfd wakeUp{state.wakeUpFd, POLLIN, 0};
    const int count = ::poll(&wakeUp, 1, timeout);
    if (count < 0 && errno != EINTR) {
      qErrnoWarning("poll");
    }
    if (count > 0 && (wakeUp.revents & POLLIN)) {
      activated += state.consumeWakeUp();
    }
  }
  if (includeTimers) {
    activated += state.timers.activateTimers();
  }
  return activated > 0;
}

void EpollEventDispatcher::registerSocketNotifier(QSocketNotifier *notifier) {
  Q_ASSERT(notifier);
  const int fd = int(notifier->socket());
  const QSocketNotifier::Type type = notifier->type();
  State::Descriptor &descriptor = m_state->descriptors[fd];
  if (descriptor.notifiers[type] && descriptor.notifiers[type] != notifier) {
    qWarning("%s: Multiple socket notifiers for same socket %d and type %s", Q_FUNC_INFO, fd,
             socketTypeName(type));
  }
  descriptor.notifiers[type] = notifier;
  m_state->markChanged(fd, descriptor);
}

void EpollEventDispatcher::unregisterSocketNotifier(QSocketNotifier *notifier) {
  Q_ASSERT(notifier);
  const int fd = int(notifier->socket());
  const QSocketNotifier::Type type = notifier->type();
  State &state = *m_state;
  state.pendingNotifiers.removeOne(notifier);
  const auto found = state.descriptors.find(fd);
  if (found == state.descriptors.end()) {
    return;
  }
  State::Descriptor &descriptor = *found;
  if (descriptor.notifiers[type] == nullptr) {
    return;
  }
  if (descriptor.notifiers[type] != notifier) {
    qWarning("%s: Multiple socket notifiers for same socket %d and type %s", Q_FUNC_INFO, fd,
             socketTypeName(type));
    return;
  }
  descriptor.notifiers[type] = nullptr;
  if (descriptor.isEmpty()) {
    state.removeFromKernel(fd, descriptor);
    state.descriptors.erase(found);
  } else {
    state.markChanged(fd, descriptor);
  }
}

void EpollEventDispatcher::registerTimer(int timerId, qint64 interval, Qt::TimerType timerType,
                                         QObject *object) {
  if (timerId < 1 || interval < 0 || !object) {
    qWarning("EpollEventDispatcher::registerTimer: invalid arguments");
    return;
  }
  if (object->thread() != thread() || thread() != QThread::currentThread()) {
    qWarning("EpollEventDispatcher::registerTimer: timers cannot be started from another thread");
    return;
  }
  m_state->timers.registerTimer(timerId, interval, timerType, object);
}

bool EpollEventDispatcher::unregisterTimer(int timerId) {
  if (timerId < 1) {
    qWarning("EpollEventDispatcher::unregisterTimer: invalid argument");
    return false;
  }
  if (thread() != QThread::currentThread()) {
    qWarning("EpollEventDispatcher::unregisterTimer: timers cannot be stopped from another thread");
    return false;
  }
  return m_state->timers.unregisterTimer(timerId);
}

bool EpollEventDispatcher::unregisterTimers(QObject *object) {
  if (!object) {
    qWarning("EpollEventDispatcher::unregisterTimers: invalid argument");
    return false;
  }
  if (object->thread() != thread() || thread() != QThread::currentThread()) {
    qWarning(
        "EpollEventDispatcher::unregisterTimers: timers cannot be stopped from another thread");
    return false;
  }
  return m_state->timers.unregisterTimers(object);
}

QList<QAbstractEventDispatcher::TimerInfo> EpollEventDispatcher::registeredTimers(
    QObject *object) const {
  if (!object) {
    qWarning("EpollEventDispatcher::registeredTimers: invalid argument");
    return {};
  }
  return m_state->timers.registeredTimers(object);
}

int EpollEventDispatcher::remainingTime(int timerId) {
  if (timerId < 1) {
    qWarning("EpollEventDispatcher::remainingTime: invalid argument");
    return -1;
  }
  return m_state->timers.timerRemainingTime(timerId);
}

void EpollEventDispatcher::releaseSpareCapacity() {
  State &state = *m_state;
  state.descriptors.squeeze();
  state.changed.shrink_to_fit();
  state.pendingNotifiers.squeeze();
}

void EpollEventDispatcher::wakeUp() {
  // One write until the thread has taken it, however many threads wake it meanwhile.
  if (m_state->wakeUps.fetchAndStoreAcquire(1) == 0) {
    eventfd_write(m_state->wakeUpFd, 1);
  }
}

void EpollEventDispatcher::interrupt() {
  m_state->interrupted.storeRelaxed(1);
  wakeUp();
}
