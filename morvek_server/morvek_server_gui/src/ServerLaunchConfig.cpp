/*
 * Holds the launch settings and converts them to and from options under keys equal to the member
 * names. The fallbacks in fromOpts() decide how a server is started before the user has changed
 * anything.
 */
#include "ServerLaunchConfig.h"

#include <QStandardPaths>
#include <tuple>

const QString ServerLaunchConfig::kClassName = QStringLiteral("ServerLaunchConfig");

ServerLaunchConfig::ServerLaunchConfig() : ConfigSectionOf(QStringLiteral("server_launch")) { fromOpts(Opts()); }

// The location depends on the application's name, which must be set before the first section is
// built. A path ending in "Name GUI" comes out ending in "Name".
QString ServerLaunchConfig::defaultStorageDir() {
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).remove(QStringLiteral(" GUI"));
}

Opts ServerLaunchConfig::toOpts() const {
  Opts opts;
  opts.setString(QStringLiteral("m_listenHost"), m_listenHost);
  opts.setUInt16(QStringLiteral("m_listenPort"), m_listenPort);
  opts.setString(QStringLiteral("m_storageDir"), m_storageDir);
  opts.setString(QStringLiteral("m_otherOptions"), m_otherOptions);
  return opts;
}

void ServerLaunchConfig::fromOpts(const Opts &opts) {
  m_listenHost = opts.getString(QStringLiteral("m_listenHost"), QStringLiteral("127.0.0.1"));
  m_listenPort = opts.getUInt16(QStringLiteral("m_listenPort"), 7777);
  m_storageDir = opts.getString(QStringLiteral("m_storageDir"), defaultStorageDir());
  m_otherOptions = opts.getString(QStringLiteral("m_otherOptions"), QString());
}

// Texts are compared exactly, so the same directory written with a trailing slash counts as a
// change.
bool ServerLaunchConfig::hasSameFields(const ServerLaunchConfig &other) const {
  return std::tie(m_listenHost, m_listenPort, m_storageDir, m_otherOptions) ==
         std::tie(other.m_listenHost, other.m_listenPort, other.m_storageDir, other.m_otherOptions);
}
