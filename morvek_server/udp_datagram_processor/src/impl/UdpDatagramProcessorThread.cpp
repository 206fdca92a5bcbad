#include "impl/UdpDatagramProcessorThread.h"

#include "ExecutionMonitor.h"
#include "StringUtil.h"
#include "impl/UdpDatagramProcessorImpl.h"

namespace udp_datagram_processor_impl {

UdpDatagramProcessorThread::UdpDatagramProcessorThread(QObject *parent) : QThread(parent) {
  setObjectName(StringUtil::fullClassNameFromFullMethodName(QStringLiteral(
      "udp_datagram_processor_impl::UdpDatagramProcessorThread::UdpDatagramProcessorThread")));
  m_impl = new UdpDatagramProcessorImpl();
  m_impl->moveToThread(this);
  start(QThread::InheritPriority);
}

UdpDatagramProcessorThread::~UdpDatagramProcessorThread() {
  // Quit through the relay's own queue, so that what was posted to it before is handled first:
  // the move to this thread posts the hand-over of the relay's timers, which a loop that quits
  // before it ran would drop, leaking it.
  QMetaObject::invokeMethod(m_impl, [this] { exit(0); }, Qt::QueuedConnection);
  wait();
  // Deleted by run() already, unless the thread never ran.
  delete m_impl;
}

void UdpDatagramProcessorThread::run() {
  ExecutionMonitor::execute([this] {
    QThread::run();
    // Here, while the thread's event dispatcher still exists: the socket's notifiers and the
    // statistician's timer belong to it.
    delete m_impl;
    m_impl = nullptr;
  });
}

}  // namespace udp_datagram_processor_impl
