#include "impl/OsInfoFetcher.h"

#include <QDebug>
#include <QDir>
#include <QList>
#include <QSysInfo>

#include <algorithm>

#include "impl/ProcessTimes.h"

namespace system_info_kit_impl {

namespace {

// The base name of argv[0], else the comm file's name; empty when neither names the process.
QString processName(const QByteArray &cmdline, const QByteArray &comm) {
  // Kernel threads have an empty command line (their comm is cut at 15 characters); a
  // process may rewrite its command line without the terminating zero.
  const qsizetype end = cmdline.indexOf('\0');
  const QByteArray argv0 = end < 0 ? cmdline : cmdline.left(end);
  const QByteArray baseName = argv0.mid(argv0.lastIndexOf('/') + 1);
  if (!baseName.isEmpty()) {
    return QString::fromUtf8(baseName);
  }
  return QString::fromUtf8(comm.endsWith('\n') ? comm.chopped(1) : comm);
}

}  // namespace

OsInfo OsInfoFetcher::fetch(const QString &procRoot) {
  const QDir proc(procRoot);
  QList<qint64> pids;
  if (proc.exists() && proc.isReadable()) {
    for (const QString &entry : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
      bool isPid = false;
      const qint64 pid = entry.toLongLong(&isPid);
      if (isPid && pid > 0) {
        pids.append(pid);
      }
    }
  }
  // This process itself is always listed, so no pid at all means there is no process table.
  if (pids.isEmpty()) {
    qCritical() << "Error on CreateToolhelp32Snapshot call";
    return {};
  }
  std::sort(pids.begin(), pids.end());

  QStringList names;
  names.reserve(pids.size());
  for (const qint64 pid : pids) {
    const QString dir = proc.filePath(QString::number(pid));
    const QString name = processName(readProcFile(dir + QStringLiteral("/cmdline")),
                                     readProcFile(dir + QStringLiteral("/comm")));
    // Empty when the process ended after the listing.
    if (!name.isEmpty()) {
      names.append(name);
    }
  }
  return OsInfo(QSysInfo::prettyProductName(), names);
}

}  // namespace system_info_kit_impl
