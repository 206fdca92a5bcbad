#pragma once

#include <QObject>

#include "HostPort.h"

// The voice relay's socket. It does not relay yet: a restart only records the address it was
// given, so that the server's listener restarts can be followed.
class UdpDatagramProcessor : public QObject {
  Q_OBJECT

 public:
  explicit UdpDatagramProcessor(QObject *parent);

  void restartUdpListener(const HostPort &hostPort);

  // The null value until the first restart.
  const HostPort &listenHostPort() const { return m_listenHostPort; }
  int restartCount() const { return m_restartCount; }

 private:
  HostPort m_listenHostPort;
  int m_restartCount = 0;
};
