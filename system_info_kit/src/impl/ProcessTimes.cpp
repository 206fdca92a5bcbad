#include "impl/ProcessTimes.h"

#include <QFile>
#include <QList>

#include <unistd.h>

namespace system_info_kit_impl {

namespace {

// Clock ticks (USER_HZ, the unit of both /proc/stat and the task stat files) to 100 ns.
quint64 ticksTo100ns(quint64 ticks) {
  static const quint64 ticksPerSecond = [] {
    const long value = sysconf(_SC_CLK_TCK);
    return value > 0 ? quint64(value) : quint64(100);
  }();
  return ticks * 10000000ull / ticksPerSecond;
}

std::optional<quint64> toTicks(const QByteArray &field) {
  bool ok = false;
  const quint64 value = field.toULongLong(&ok);
  if (!ok) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

std::optional<MachineTimes> parseMachineTimes(const QByteArray &procStat) {
  const qsizetype end = procStat.indexOf('\n');
  const QByteArray line = procStat.left(end < 0 ? procStat.size() : end);
  const QList<QByteArray> fields = line.simplified().split(' ');
  // cpu user nice system idle iowait irq softirq steal [guest guest_nice]; the guest times are
  // already part of user and nice.
  if (fields.size() < 9 || fields.at(0) != "cpu") {
    return std::nullopt;
  }
  quint64 ticks[8];
  for (int i = 0; i < 8; ++i) {
    const std::optional<quint64> value = toTicks(fields.at(i + 1));
    if (!value) {
      return std::nullopt;
    }
    ticks[i] = *value;
  }
  const quint64 user = ticks[0] + ticks[1];
  const quint64 idle = ticks[3] + ticks[4];
  const quint64 kernel = ticks[2] + idle + ticks[5] + ticks[6] + ticks[7];
  return MachineTimes{ticksTo100ns(idle), ticksTo100ns(kernel), ticksTo100ns(user)};
}

std::optional<TaskTimes> parseTaskTimes(const QByteArray &taskStat) {
  // The command name in parentheses may itself hold blanks and parentheses.
  const qsizetype nameEnd = taskStat.lastIndexOf(')');
  if (nameEnd < 0) {
    return std::nullopt;
  }
  const QList<QByteArray> fields = taskStat.mid(nameEnd + 1).simplified().split(' ');
  // After the name: state(3) ... utime(14) stime(15), so utime is the 12th field here.
  if (fields.size() < 13) {
    return std::nullopt;
  }
  const std::optional<quint64> user = toTicks(fields.at(11));
  const std::optional<quint64> kernel = toTicks(fields.at(12));
  if (!user || !kernel) {
    return std::nullopt;
  }
  return TaskTimes{ticksTo100ns(*kernel), ticksTo100ns(*user)};
}

QByteArray readProcFile(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    return {};
  }
  return file.readAll();
}

}  // namespace system_info_kit_impl
