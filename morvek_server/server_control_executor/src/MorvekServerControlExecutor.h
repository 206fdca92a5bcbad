#pragma once

#include <QObject>
#include <QSslCertificate>

#include "HostPort.h"

class Engine;

// How the control channel reaches its server; the defaults are those of a hosted deployment.
struct ControlChannelOptions {
  // The control server's own certificate. When set, a server presenting exactly it is accepted
  // although it is self-signed or names another host; otherwise the system's CAs decide.
  QSslCertificate m_pinnedServerCertificate;
  int m_pingIntervalMillis = 30000;
  // A reconnect waits a random 1 to 5 of these.
  int m_reconnectDelayUnitMillis = 1000;
};

// The hosted deployment's channel to its control server: one TLS connection, kept open and
// reconnected after any loss, on which the instance pings, reports where it listens and takes
// the administrator account. Lives on the main thread until the process ends.
class MorvekServerControlExecutor : public QObject {
  Q_OBJECT

 public:
  // `engine` must outlive the executor. `listenHostPort` is where the server's own listener
  // accepts clients, reported to the control server.
  static MorvekServerControlExecutor *create(
      Engine *engine, const HostPort &controlServer, const HostPort &listenHostPort,
      QObject *parent, const ControlChannelOptions &options = ControlChannelOptions());

  // Opens the connection; an invalid control server address is logged once and never tried.
  virtual void start() = 0;

 protected:
  explicit MorvekServerControlExecutor(QObject *parent) : QObject(parent) {}
};
