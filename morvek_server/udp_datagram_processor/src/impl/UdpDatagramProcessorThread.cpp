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
  exit(0);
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
