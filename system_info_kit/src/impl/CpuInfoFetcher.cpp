#include "impl/CpuInfoFetcher.h"

#include <QList>

#include "impl/ProcessTimes.h"

namespace system_info_kit_impl {

namespace {

CpuInfo parse(const QByteArray &cpuinfo) {
  // Lines are "key<tabs>: value"; every processor repeats its block, so the first one names
  // them all.
  for (const QByteArray &line : cpuinfo.split('\n')) {
    const qsizetype colon = line.indexOf(':');
    if (colon < 0 || line.left(colon).trimmed() != "model name") {
      continue;
    }
    // Running translated (a user-mode emulator) does not show in /proc on Linux.
    return CpuInfo(QString::fromUtf8(line.mid(colon + 1).trimmed()), false);
  }
  return {};
}

}  // namespace

CpuInfo CpuInfoFetcher::fetch(const QString &procRoot) {
  return parse(readProcFile(procRoot + QStringLiteral("/cpuinfo")));
}

}  // namespace system_info_kit_impl
