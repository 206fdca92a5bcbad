#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// Processor times of the machine, the process and one of its threads, read from /proc and
// given in 100-nanosecond units.
namespace system_info_kit_impl {

struct MachineTimes {
  quint64 m_idle = 0;    // idle and I/O wait
  quint64 m_kernel = 0;  // includes m_idle
  quint64 m_user = 0;
};

struct TaskTimes {
  quint64 m_kernel = 0;
  quint64 m_user = 0;
};

// The "cpu" line of /proc/stat.
std::optional<MachineTimes> parseMachineTimes(const QByteArray &procStat);
// utime and stime of a /proc/<pid>/stat or /proc/<pid>/task/<tid>/stat line.
std::optional<TaskTimes> parseTaskTimes(const QByteArray &taskStat);

QByteArray readProcFile(const QString &path);

}  // namespace system_info_kit_impl
