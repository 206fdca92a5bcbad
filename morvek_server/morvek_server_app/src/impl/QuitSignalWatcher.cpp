/*
 * Carries a signal from its handler, where few calls are allowed, through a non-blocking pipe to a
 * socket notifier in the event loop, which empties the pipe and quits the application. The pipe is
 * global because a signal handler gets no object; its read end also marks whether a watcher lives.
 */
#include "impl/QuitSignalWatcher.h"

#include <QCoreApplication>
#include <QDebug>
#include <QSocketNotifier>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace morvek_server_app_impl {
namespace {

// Read end, write end; -1 while no watcher lives.
int g_pipe[2] = {-1, -1};

void onQuitSignal(int) {
  // The handler can interrupt code that is about to read errno, and write may change it.
  const int savedErrno = errno;
  const char byte = 1;
  // A full pipe already holds a pending quit.
  [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
  errno = savedErrno;
}

}  // namespace

QuitSignalWatcher::QuitSignalWatcher(QObject *parent) : QObject(parent) {
  if (g_pipe[0] != -1 || ::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    qCritical() << "Cannot watch SIGTERM and SIGINT, errno:" << errno;
    return;
  }
  m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
  connect(m_notifier, &QSocketNotifier::activated, this, &QuitSignalWatcher::onSignalled);
  struct sigaction action {};
  action.sa_handler = &onQuitSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, &m_previousTermAction);
  sigaction(SIGINT, &action, &m_previousIntAction);
}

QuitSignalWatcher::~QuitSignalWatcher() {
  if (m_notifier == nullptr) {
    return;
  }
  // Handlers go back before the pipe closes; otherwise a late signal would write to a closed or
  // reused descriptor.
  sigaction(SIGTERM, &m_previousTermAction, nullptr);
  sigaction(SIGINT, &m_previousIntAction, nullptr);
  delete m_notifier;
  ::close(g_pipe[0]);
  ::close(g_pipe[1]);
  g_pipe[0] = -1;
  g_pipe[1] = -1;
}

void QuitSignalWatcher::onSignalled() {
  // Read until empty, or the notifier would fire again for bytes left behind; O_NONBLOCK ends the
  // loop.
  char bytes[16];
  while (::read(g_pipe[0], bytes, sizeof bytes) > 0) {
  }
  qDebug() << "Quitting...";
  QCoreApplication::quit();
}

}  // namespace morvek_server_app_impl
