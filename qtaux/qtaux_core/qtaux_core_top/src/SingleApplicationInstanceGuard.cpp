/*
 * Ties the instance guard to the life of the Qt application object. The first call of global()
 * builds the guard and its implementation, which settles at once whether this process is the
 * first; listening is left to a pre-routine that Qt runs when the application object is
 * constructed. Messages come back from the implementation through a queued connection and leave as
 * this class's own signal.
 */
#include "SingleApplicationInstanceGuard.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include "impl/SingleApplicationInstanceGuardImpl.h"

using qtaux_core_top_impl::SingleApplicationInstanceGuardImpl;

namespace {

// A pre-routine takes no argument, so it finds the implementation here. Null before the guard is
// built and after it is destroyed, when the routine does nothing.
SingleApplicationInstanceGuardImpl *g_impl = nullptr;

// Runs in the application object's constructor, once its event dispatcher exists, or at once
// when the application object exists already.
void startListeningOfGlobalGuard() {
  if (g_impl != nullptr) {
    g_impl->startListening();
  }
}

}  // namespace

SingleApplicationInstanceGuard *SingleApplicationInstanceGuard::global() {
  static SingleApplicationInstanceGuard guard;
  return &guard;
}

SingleApplicationInstanceGuard::SingleApplicationInstanceGuard()
    : m_impl(new SingleApplicationInstanceGuardImpl(
          QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation),
          qtaux_core_top_impl::instanceKey(QCoreApplication::applicationName(),
                                           QCoreApplication::organizationName(),
                                           QCoreApplication::organizationDomain(),
                                           qtaux_core_top_impl::effectiveUserName()),
          SingleApplicationInstanceGuardImpl::Timing(), this)) {
  connect(m_impl, &SingleApplicationInstanceGuardImpl::messageFromSecondary, this,
          &SingleApplicationInstanceGuard::emitMessageFromSecondary, Qt::QueuedConnection);
  // Must be set before the routine is registered, since an existing application object makes it
  // run at once.
  g_impl = m_impl;
  qAddPreRoutine(&startListeningOfGlobalGuard);
}

SingleApplicationInstanceGuard::~SingleApplicationInstanceGuard() { g_impl = nullptr; }

bool SingleApplicationInstanceGuard::isSecondaryInstance() const { return !m_impl->isFirstInstance(); }

void SingleApplicationInstanceGuard::sendMessage(const QByteArray &message) { m_impl->sendMessage(message); }

void SingleApplicationInstanceGuard::emitMessageFromSecondary(const QByteArray &message) {
  emit messageFromSecondary(message);
}
