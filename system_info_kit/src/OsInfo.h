#pragma once

#include <QString>
#include <QStringList>

// The operating system and the processes running on it.
struct OsInfo {
  OsInfo() = default;
  OsInfo(const QString &name, const QStringList &processNames)
      : m_isNull(false), m_name(name), m_processNames(processNames) {}

  bool operator==(const OsInfo &other) const = default;

  bool m_isNull = true;
  QString m_name;
  // One entry per process, so a name repeats for every process that bears it.
  QStringList m_processNames;
};

// Read now, on the calling thread; null (after a Critical line) when the processes cannot be
// listed.
OsInfo fetchOsInfo();
