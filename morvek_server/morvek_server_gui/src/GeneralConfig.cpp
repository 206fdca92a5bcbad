/*
 * Keeps four on/off settings under option keys equal to their member names. What toOpts() writes,
 * fromOpts() reads back, so both must use the same keys.
 */
#include "GeneralConfig.h"

#include <tuple>

const QString GeneralConfig::kClassName = QStringLiteral("GeneralConfig");

// Reading empty options makes the fallbacks in fromOpts() the starting values; they overwrite the
// initialisers in the header, so a default has to be changed in both places to stay consistent.
GeneralConfig::GeneralConfig() : ConfigSectionOf(QStringLiteral("general")) { fromOpts(Opts()); }

Opts GeneralConfig::toOpts() const {
  Opts opts;
  opts.setBool(QStringLiteral("m_startAtSystemStartup"), m_startAtSystemStartup);
  opts.setBool(QStringLiteral("m_startMinimized"), m_startMinimized);
  opts.setBool(QStringLiteral("m_closeToTray"), m_closeToTray);
  opts.setBool(QStringLiteral("m_showCloseToTrayNotification"), m_showCloseToTrayNotification);
  return opts;
}

void GeneralConfig::fromOpts(const Opts &opts) {
  m_startAtSystemStartup = opts.getBool(QStringLiteral("m_startAtSystemStartup"), false);
  m_startMinimized = opts.getBool(QStringLiteral("m_startMinimized"), false);
  m_closeToTray = opts.getBool(QStringLiteral("m_closeToTray"), true);
  m_showCloseToTrayNotification = opts.getBool(QStringLiteral("m_showCloseToTrayNotification"), true);
}

// A new setting must join both lists here, or two sections that differ only in it count as equal.
bool GeneralConfig::hasSameFields(const GeneralConfig &other) const {
  return std::tie(m_startAtSystemStartup, m_startMinimized, m_closeToTray, m_showCloseToTrayNotification) ==
         std::tie(other.m_startAtSystemStartup, other.m_startMinimized, other.m_closeToTray,
                  other.m_showCloseToTrayNotification);
}
