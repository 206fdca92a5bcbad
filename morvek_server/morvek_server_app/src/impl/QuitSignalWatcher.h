#pragma once

#include <QObject>
#include <csignal>

class QSocketNotifier;

namespace morvek_server_app_impl {

// Turns SIGTERM and SIGINT into an orderly quit of the event loop: the signal handler only
// writes to a pipe, and the event loop of the creating thread logs "Quitting..." and quits.
// One instance per process; the previous handlers return when it is destroyed.
class QuitSignalWatcher : public QObject {
  Q_OBJECT

 public:
  explicit QuitSignalWatcher(QObject *parent = nullptr);
  ~QuitSignalWatcher() override;

 private:
  void onSignalled();

  QSocketNotifier *m_notifier = nullptr;
  struct sigaction m_previousTermAction {};
  struct sigaction m_previousIntAction {};
};

}  // namespace morvek_server_app_impl
