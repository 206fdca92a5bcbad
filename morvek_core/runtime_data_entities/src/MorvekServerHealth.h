/*
 * Declares a read-only value that carries a sample of server load figures, handed over together in
 * one constructor and read back through getters that return by value. The figures live in a
 * separate data object reached through a shared pointer, so copying a sample shares that object
 * instead of copying the numbers. There are no setters, so a sample held by someone changes only
 * when another is assigned to it.
 */
#pragma once

#include <QSharedDataPointer>
#include <QString>
#include <QtGlobal>

// Declared but not defined here, so code that includes this header does not depend on the layout
// of the fields.
class MorvekServerHealthData;

// One sample of the server's uptime, disk, memory, processor and network load.
class MorvekServerHealth {
 public:
  MorvekServerHealth();
  // The disk figures are those of the volume that holds the database.
  MorvekServerHealth(qint64 serverUptimeInMillis, qint64 samplingTimestampInMillis,
                     qint64 totalDiskSpaceInBytes, qint64 freeDiskSpaceInBytes,
                     qint64 diskSpaceUsedByDatabaseInBytes,
                     qint64 diskSpaceUsedByAttachmentsInBytes, qint64 totalRamInBytes,
                     qint64 freeRamInBytes, qint64 ramUsedByCurrentProcessInBytes,
                     double totalCpuUsageInPercents, double cpuUsageByCurrentProcessInPercents,
                     double cpuUsageByMainThreadInPercents, qint32 tcpDataInputInBytesPerSecond,
                     qint32 tcpDataOutputInBytesPerSecond, qint32 udpDataInputInBytesPerSecond,
                     qint32 udpDataOutputInBytesPerSecond);
  // Copying, assigning and destroying touch the reference count inside the data, so these are
  // defined where the data type is complete.
  MorvekServerHealth(const MorvekServerHealth &other);
  MorvekServerHealth &operator=(const MorvekServerHealth &other);
  ~MorvekServerHealth();

  bool isNull() const;
  qint64 serverUptimeInMillis() const;
  qint64 samplingTimestampInMillis() const;
  qint64 totalDiskSpaceInBytes() const;
  qint64 freeDiskSpaceInBytes() const;
  qint64 diskSpaceUsedByDatabaseInBytes() const;
  qint64 diskSpaceUsedByAttachmentsInBytes() const;
  qint64 totalRamInBytes() const;
  qint64 freeRamInBytes() const;
  qint64 ramUsedByCurrentProcessInBytes() const;
  double totalCpuUsageInPercents() const;
  double cpuUsageByCurrentProcessInPercents() const;
  double cpuUsageByMainThreadInPercents() const;
  // As a qint32 a rate tops out at 2147483647 bytes per second, about 2.1 GB/s.
  qint32 tcpDataInputInBytesPerSecond() const;
  qint32 tcpDataOutputInBytesPerSecond() const;
  qint32 udpDataInputInBytesPerSecond() const;
  qint32 udpDataOutputInBytesPerSecond() const;

  // Every member but the free disk space.
  QString toString() const;

  bool operator==(const MorvekServerHealth &other) const;

 private:
  QSharedDataPointer<MorvekServerHealthData> d;
};
