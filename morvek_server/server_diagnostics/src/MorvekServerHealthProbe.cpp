/*
 * Collects the server's health figures on request and keeps the last sample for a while.
 * serverHealth() decides by the monotonic clock whether the stored sample still serves, and
 * otherwise has sample() read the monitors and the memory figures anew. No timer is involved, so
 * nothing is sampled unless someone asks.
 */
#include "MorvekServerHealthProbe.h"

#include "CpuUseInfoMonitor.h"
#include "DiskUseInfoMonitor.h"
#include "Engine.h"
#include "MonotonicClock.h"
#include "RamInfo.h"
#include "UtcClock.h"

// The last sampling is set 1001 ms before the start, so that the first call always samples. With a
// start at 1000000 it is 998999, and 998999 + 1000 is below any later reading.
MorvekServerHealthProbe::MorvekServerHealthProbe(Engine *engine,
                                                 const QString &attachmentsDirPath,
                                                 QObject *parent)
    : QObject(parent),
      m_startTimeInMillis(currentMonotonicMillis()),
      m_lastSamplingTimeInMillis(m_startTimeInMillis - kSamplingIntervalMillis - 1),
      m_cpuUseInfoMonitor(createCpuUseInfoMonitor(this)),
      m_databaseDiskUseInfoMonitor(createDiskUseInfoMonitor(engine->databaseFilePathName(), this)),
      m_attachmentsDiskUseInfoMonitor(createDiskUseInfoMonitor(attachmentsDirPath, this)) {}

// The reference is to the member that the next sampling overwrites; copy it to keep a sample.
const MorvekServerHealth &MorvekServerHealthProbe::serverHealth() {
  const qint64 now = currentMonotonicMillis();
  if (now <= m_lastSamplingTimeInMillis + kSamplingIntervalMillis) {
    return m_serverHealth;
  }
  m_lastSamplingTimeInMillis = now;
  m_serverHealth = sample(now);
  return m_serverHealth;
}

MorvekServerHealth MorvekServerHealthProbe::sample(qint64 monotonicNow) const {
  const DiskUseInfo &database = m_databaseDiskUseInfoMonitor->diskUseInfo();
  const DiskUseInfo &attachments = m_attachmentsDiskUseInfoMonitor->diskUseInfo();
  const CpuUseInfo &cpu = m_cpuUseInfoMonitor->cpuUseInfo();
  const RamInfo ram = fetchRamInfo();
  // Total and free space are those of the database's disk; the attachments add only their used
  // bytes.
  return MorvekServerHealth(
      monotonicNow - m_startTimeInMillis, currentUtcMillis(), database.m_bytesTotal, database.m_bytesFree,
      database.m_usedBytes, attachments.m_usedBytes,
      static_cast<qint64>(ram.m_totalPhysicalBytes),
      static_cast<qint64>(ram.m_availablePhysicalBytes),
      static_cast<qint64>(ram.m_processWorkingSetBytes), cpu.m_systemCpuUsePercent,
      cpu.m_processCpuUsePercent, cpu.m_mainThreadCpuUsePercent, 0, 0, 0, 0);
}
