#include "impl/RamInfoFetcher.h"

#include <QByteArray>
#include <QDebug>
#include <QList>

#include <optional>

#include <unistd.h>

#include "impl/ProcessTimes.h"

namespace system_info_kit_impl {

namespace {

// The value of a "Name:   1234 kB" line, in bytes.
std::optional<quint64> meminfoBytes(const QByteArray &meminfo, const QByteArray &name) {
  for (const QByteArray &line : meminfo.split('\n')) {
    if (!line.startsWith(name + ':')) {
      continue;
    }
    const QList<QByteArray> fields = line.mid(name.size() + 1).simplified().split(' ');
    bool ok = false;
    const quint64 value = fields.value(0).toULongLong(&ok);
    if (!ok) {
      return std::nullopt;
    }
    return fields.value(1) == "kB" ? value * 1024 : value;
  }
  return std::nullopt;
}

}  // namespace

RamInfo RamInfoFetcher::fetch() {
  const QByteArray meminfo = readProcFile(QStringLiteral("/proc/meminfo"));
  const std::optional<quint64> total = meminfoBytes(meminfo, "MemTotal");
  const std::optional<quint64> available = meminfoBytes(meminfo, "MemAvailable");
  if (!total || !available) {
    qCritical() << "Error on reading /proc/meminfo";
    return {};
  }
  // statm: size resident shared ..., in pages.
  const QList<QByteArray> statm =
      readProcFile(QStringLiteral("/proc/self/statm")).simplified().split(' ');
  bool ok = false;
  const quint64 residentPages = statm.value(1).toULongLong(&ok);
  const long pageSize = sysconf(_SC_PAGESIZE);
  if (!ok || pageSize <= 0) {
    qCritical() << "Error on reading /proc/self/statm";
    return {};
  }
  return RamInfo(*total, *available, residentPages * quint64(pageSize));
}

}  // namespace system_info_kit_impl
