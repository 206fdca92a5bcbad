#pragma once

#include <QString>
#include <QtGlobal>

#include "HostPort.h"
#include "SslArgs.h"

// The server's start-up settings, filled by the application from the command line.
struct MorvekServerArgs {
  HostPort m_listenHostPort;
  SslArgs m_sslArgs;
  bool m_isCloudMode = false;
  QString m_attachmentsDirPath;
  // Where REST uploads stream while their request lasts; empty: the system's temporary
  // directory. The application empties it at start.
  QString m_uploadTemporaryDirPath;
  qint32 m_webApiSessionTimeoutInSec = 1800;
  qint32 m_mobileSessionTimeoutInSec = 604800;
  // Each bind and search of a directory-server session.
  qint32 m_directoryServerOperationTimeoutInMillis = 30000;

  friend bool operator==(const MorvekServerArgs &a, const MorvekServerArgs &b) = default;
};
