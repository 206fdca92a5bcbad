#pragma once

#include <QAbstractEventDispatcher>
#include <memory>

// An event dispatcher over Linux epoll, for threads that serve many sockets: a wake-up costs
// what was delivered, not a poll over every descriptor of the thread as Qt's own dispatchers
// do. It behaves as Qt's Unix dispatcher does otherwise: posted events first, then the
// descriptors, then the timers (Qt's own timer list, so the timer types keep their meaning);
// ExcludeUserInputEvents means nothing here, as there. A descriptor that epoll cannot watch (a
// regular file) is reported as invalid and its notifiers are disabled, where poll would call it
// always ready: this is for threads of sockets. Install it with QThread::setEventDispatcher()
// before the thread starts.
class EpollEventDispatcher : public QAbstractEventDispatcher {
  Q_OBJECT

 public:
  explicit EpollEventDispatcher(QObject *parent = nullptr);
  ~EpollEventDispatcher() override;

  bool processEvents(QEventLoop::ProcessEventsFlags flags) override;

  void registerSocketNotifier(QSocketNotifier *notifier) override;
  void unregisterSocketNotifier(QSocketNotifier *notifier) override;

  void registerTimer(int timerId, qint64 interval, Qt::TimerType timerType,
                     QObject *object) override;
  bool unregisterTimer(int timerId) override;
  bool unregisterTimers(QObject *object) override;
  QList<TimerInfo> registeredTimers(QObject *object) const override;
  int remainingTime(int timerId) override;

  // On the dispatcher's thread: its tables give back the room a crowd of sockets left in them.
  void releaseSpareCapacity();

  // Any thread.
  void wakeUp() override;
  void interrupt() override;

 private:
  struct State;
  std::unique_ptr<State> m_state;
};
