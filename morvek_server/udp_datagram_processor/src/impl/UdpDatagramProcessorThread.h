#pragma once

#include <QThread>

namespace udp_datagram_processor_impl {

class UdpDatagramProcessorImpl;

// The relay's own thread with its event loop; owns the implementation, which lives on it.
class UdpDatagramProcessorThread : public QThread {
  Q_OBJECT

 public:
  // Starts at once.
  explicit UdpDatagramProcessorThread(QObject *parent);
  // Stops the event loop, waits for the thread without a limit, then deletes the relay.
  ~UdpDatagramProcessorThread() override;

  UdpDatagramProcessorImpl *impl() const { return m_impl; }

 protected:
  void run() override;

 private:
  UdpDatagramProcessorImpl *m_impl;
};

}  // namespace udp_datagram_processor_impl
