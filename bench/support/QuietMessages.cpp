/*
 * Instances that overlap must end in reverse order, or a dropped handler comes back.
 */
#include "QuietMessages.h"

namespace {
void dropMessage(QtMsgType, const QMessageLogContext &, const QString &) {}
}  // namespace

QuietMessages::QuietMessages() : m_previous(qInstallMessageHandler(dropMessage)) {}

QuietMessages::~QuietMessages() { qInstallMessageHandler(m_previous); }
