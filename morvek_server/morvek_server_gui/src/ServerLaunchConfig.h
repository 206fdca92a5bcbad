#pragma once

#include <QString>
#include <QtGlobal>

#include "ConfigSectionOf.h"

// How the control program starts the server, group "server_launch".
class ServerLaunchConfig : public ConfigSectionOf<ServerLaunchConfig> {
 public:
  static const QString kClassName;

  ServerLaunchConfig();

  // The application's data location with every " GUI" removed: the server's own directory
  // beside the control program's.
  static QString defaultStorageDir();

  Opts toOpts() const override;
  void fromOpts(const Opts &opts) override;
  bool hasSameFields(const ServerLaunchConfig &other) const;

  // Host and port of the server's "--listen".
  QString m_listenHost;
  quint16 m_listenPort = 0;
  // The server's "--storage-dir".
  QString m_storageDir;
  // Further server arguments, split like a shell command line.
  QString m_otherOptions;
};
