/*
 * Passes the autostart switch on to the XDG entry code and recognises a start at log-in by the
 * program's arguments.
 */
#include "StartupManager.h"

#include <QCoreApplication>
#include <QStringList>

#include "impl/StartupManagerXdgImpl.h"

namespace StartupManager {

bool isLaunchedAtSystemStartup() {
  if (QCoreApplication::instance() == nullptr) {
    return false;
  }
  // mid(1) leaves out the program path; contains() compares whole arguments, so "--autostart=1"
  // does not count.
  return QCoreApplication::arguments().mid(1).contains(qtaux_core_top_impl::StartupManagerXdgImpl::autostartArgument());
}

void setStartAtSystemStartup(bool on) {
  if (on) {
    qtaux_core_top_impl::StartupManagerXdgImpl::registerApplication();
  } else {
    qtaux_core_top_impl::StartupManagerXdgImpl::unregisterApplication();
  }
}

}  // namespace StartupManager
