/*
 * Implements a snapshot of server uptime, disk, RAM, CPU and network figures as an implicitly
 * shared value. The fields sit in a plain struct, which the data class combines with the reference
 * count of QSharedData. Default construction points at one shared null object, and the long
 * constructor allocates and fills a new one. After that the getters, toString() and the comparison
 * only read, so copies go on sharing the same data.
 */
#include "MorvekServerHealth.h"

#include "GeneralNumberFormat.h"
#include "StringUtil.h"
#include "ToStringBuilder.h"

// Kept apart from QSharedData, which has no operator==, so that the comparison can be defaulted. A
// field added here is compared without further code, but the constructor and a getter still have
// to be extended by hand.
struct MorvekServerHealthFields {
  bool operator==(const MorvekServerHealthFields &other) const = default;

  // Part of the comparison, so a sample made of zeros is not equal to a null one.
  bool m_isNull = true;
  qint64 m_serverUptimeInMillis = 0;
  qint64 m_samplingTimestampInMillis = 0;
  qint64 m_totalDiskSpaceInBytes = 0;
  qint64 m_freeDiskSpaceInBytes = 0;
  qint64 m_diskSpaceUsedByDatabaseInBytes = 0;
  qint64 m_diskSpaceUsedByAttachmentsInBytes = 0;
  qint64 m_totalRamInBytes = 0;
  qint64 m_freeRamInBytes = 0;
  qint64 m_ramUsedByCurrentProcessInBytes = 0;
  // Percentages are compared exactly, without tolerance, so two samples with the slightest
  // difference are unequal.
  double m_totalCpuUsageInPercents = 0;
  double m_cpuUsageByCurrentProcessInPercents = 0;
  double m_cpuUsageByMainThreadInPercents = 0;
  // Rates are 32-bit, so a value above 2147483647 bytes per second does not fit and has to be
  // limited before it gets here.
  qint32 m_tcpDataInputInBytesPerSecond = 0;
  qint32 m_tcpDataOutputInBytesPerSecond = 0;
  qint32 m_udpDataInputInBytesPerSecond = 0;
  qint32 m_udpDataOutputInBytesPerSecond = 0;
};

class MorvekServerHealthData : public QSharedData, public MorvekServerHealthFields {};

namespace {

const QSharedDataPointer<MorvekServerHealthData> &nullMorvekServerHealthData() {
  // Created on first use, which C++ makes thread-safe for a local static, and then shared by
  // default-constructed objects. The static's own reference keeps it alive.
  static const QSharedDataPointer<MorvekServerHealthData> data(new MorvekServerHealthData);
  return data;
}

}  // namespace

MorvekServerHealth::MorvekServerHealth() : d(nullMorvekServerHealthData()) {}

// Nine qint64 values in a row, then three doubles and four qint32: the compiler does not notice
// two swapped neighbours of one type. The order is that of the fields, with free after total and
// input before output.
MorvekServerHealth::MorvekServerHealth(
    qint64 serverUptimeInMillis, qint64 samplingTimestampInMillis, qint64 totalDiskSpaceInBytes,
    qint64 freeDiskSpaceInBytes, qint64 diskSpaceUsedByDatabaseInBytes,
    qint64 diskSpaceUsedByAttachmentsInBytes, qint64 totalRamInBytes, qint64 freeRamInBytes,
    qint64 ramUsedByCurrentProcessInBytes, double totalCpuUsageInPercents,
    double cpuUsageByCurrentProcessInPercents, double cpuUsageByMainThreadInPercents,
    qint32 tcpDataInputInBytesPerSecond, qint32 tcpDataOutputInBytesPerSecond,
    qint32 udpDataInputInBytesPerSecond, qint32 udpDataOutputInBytesPerSecond)
    : d(new MorvekServerHealthData) {
  // Without this line a filled sample would still report isNull(). Writing through d does not copy
  // here, because the new object has one reference.
  d->m_isNull = false;
  d->m_serverUptimeInMillis = serverUptimeInMillis;
  d->m_samplingTimestampInMillis = samplingTimestampInMillis;
  d->m_totalDiskSpaceInBytes = totalDiskSpaceInBytes;
  d->m_freeDiskSpaceInBytes = freeDiskSpaceInBytes;
  d->m_diskSpaceUsedByDatabaseInBytes = diskSpaceUsedByDatabaseInBytes;
  d->m_diskSpaceUsedByAttachmentsInBytes = diskSpaceUsedByAttachmentsInBytes;
  d->m_totalRamInBytes = totalRamInBytes;
  d->m_freeRamInBytes = freeRamInBytes;
  d->m_ramUsedByCurrentProcessInBytes = ramUsedByCurrentProcessInBytes;
  d->m_totalCpuUsageInPercents = totalCpuUsageInPercents;
  d->m_cpuUsageByCurrentProcessInPercents = cpuUsageByCurrentProcessInPercents;
  d->m_cpuUsageByMainThreadInPercents = cpuUsageByMainThreadInPercents;
  d->m_tcpDataInputInBytesPerSecond = tcpDataInputInBytesPerSecond;
  d->m_tcpDataOutputInBytesPerSecond = tcpDataOutputInBytesPerSecond;
  d->m_udpDataInputInBytesPerSecond = udpDataInputInBytesPerSecond;
  d->m_udpDataOutputInBytesPerSecond = udpDataOutputInBytesPerSecond;
}

// Copying takes another reference to the same data; the figures themselves are not copied.
MorvekServerHealth::MorvekServerHealth(const MorvekServerHealth &other) = default;
MorvekServerHealth &MorvekServerHealth::operator=(const MorvekServerHealth &other) = default;
MorvekServerHealth::~MorvekServerHealth() = default;

bool MorvekServerHealth::isNull() const { return d->m_isNull; }
// On a null object the getters return the zero defaults, so isNull() is what tells a missing
// sample from a measured zero.
qint64 MorvekServerHealth::serverUptimeInMillis() const { return d->m_serverUptimeInMillis; }
qint64 MorvekServerHealth::samplingTimestampInMillis() const {
  return d->m_samplingTimestampInMillis;
}
qint64 MorvekServerHealth::totalDiskSpaceInBytes() const { return d->m_totalDiskSpaceInBytes; }
qint64 MorvekServerHealth::freeDiskSpaceInBytes() const { return d->m_freeDiskSpaceInBytes; }
qint64 MorvekServerHealth::diskSpaceUsedByDatabaseInBytes() const {
  return d->m_diskSpaceUsedByDatabaseInBytes;
}
qint64 MorvekServerHealth::diskSpaceUsedByAttachmentsInBytes() const {
  return d->m_diskSpaceUsedByAttachmentsInBytes;
}
qint64 MorvekServerHealth::totalRamInBytes() const { return d->m_totalRamInBytes; }
qint64 MorvekServerHealth::freeRamInBytes() const { return d->m_freeRamInBytes; }
qint64 MorvekServerHealth::ramUsedByCurrentProcessInBytes() const {
  return d->m_ramUsedByCurrentProcessInBytes;
}
double MorvekServerHealth::totalCpuUsageInPercents() const { return d->m_totalCpuUsageInPercents; }
double MorvekServerHealth::cpuUsageByCurrentProcessInPercents() const {
  return d->m_cpuUsageByCurrentProcessInPercents;
}
double MorvekServerHealth::cpuUsageByMainThreadInPercents() const {
  return d->m_cpuUsageByMainThreadInPercents;
}
qint32 MorvekServerHealth::tcpDataInputInBytesPerSecond() const {
  return d->m_tcpDataInputInBytesPerSecond;
}
qint32 MorvekServerHealth::tcpDataOutputInBytesPerSecond() const {
  return d->m_tcpDataOutputInBytesPerSecond;
}
qint32 MorvekServerHealth::udpDataInputInBytesPerSecond() const {
  return d->m_udpDataInputInBytesPerSecond;
}
qint32 MorvekServerHealth::udpDataOutputInBytesPerSecond() const {
  return d->m_udpDataOutputInBytesPerSecond;
}

QString MorvekServerHealth::toString() const {
  ToStringBuilder builder(
      StringUtil::shortClassNameFromFullMethodName("MorvekServerHealth::toString"));
  // A null sample has no short form here; it prints this flag as set, followed by zeros.
  builder.addBool("m_isNull", d->m_isNull);
  builder.add("m_serverUptimeInMillis", QString::number(d->m_serverUptimeInMillis));
  builder.add("m_samplingTimestampInMillis", QString::number(d->m_samplingTimestampInMillis));
  builder.add("m_totalDiskSpaceInBytes", QString::number(d->m_totalDiskSpaceInBytes));
  builder.add("m_diskSpaceUsedByDatabaseInBytes",
              QString::number(d->m_diskSpaceUsedByDatabaseInBytes));
  builder.add("m_diskSpaceUsedByAttachmentsInBytes",
              QString::number(d->m_diskSpaceUsedByAttachmentsInBytes));
  builder.add("m_totalRamInBytes", QString::number(d->m_totalRamInBytes));
  builder.add("m_freeRamInBytes", QString::number(d->m_freeRamInBytes));
  builder.add("m_ramUsedByCurrentProcessInBytes",
              QString::number(d->m_ramUsedByCurrentProcessInBytes));
  builder.add("m_totalCpuUsageInPercents", generalNumberText(d->m_totalCpuUsageInPercents));
  builder.add("m_cpuUsageByCurrentProcessInPercents",
              generalNumberText(d->m_cpuUsageByCurrentProcessInPercents));
  builder.add("m_cpuUsageByMainThreadInPercents",
              generalNumberText(d->m_cpuUsageByMainThreadInPercents));
  builder.add("m_tcpDataInputInBytesPerSecond", QString::number(d->m_tcpDataInputInBytesPerSecond));
  builder.add("m_tcpDataOutputInBytesPerSecond",
              QString::number(d->m_tcpDataOutputInBytesPerSecond));
  builder.add("m_udpDataInputInBytesPerSecond", QString::number(d->m_udpDataInputInBytesPerSecond));
  builder.add("m_udpDataOutputInBytesPerSecond",
              QString::number(d->m_udpDataOutputInBytesPerSecond));
  return builder.toString();
}

bool MorvekServerHealth::operator==(const MorvekServerHealth &other) const {
  // The pointer check settles copies at once, which also makes a copy equal when it holds a NaN.
  // The casts select the field comparison and leave the reference count out; since the method is
  // const, dereferencing d does not detach.
  return d == other.d || static_cast<const MorvekServerHealthFields &>(*d) ==
                             static_cast<const MorvekServerHealthFields &>(*other.d);
}
