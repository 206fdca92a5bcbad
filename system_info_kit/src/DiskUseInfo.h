#pragma once

#include <QMetaType>
#include <QString>
#include <QtGlobal>

// One sample of a watched path: the volume that holds it and the bytes stored under it. Both
// volume figures are -1 when the volume cannot be read.
struct DiskUseInfo {
  DiskUseInfo() = default;
  DiskUseInfo(const QString &path, qint64 bytesTotal, qint64 bytesFree, qint64 usedBytes)
      : m_isNull(false),
        m_path(path),
        m_bytesTotal(bytesTotal),
        m_bytesFree(bytesFree),
        m_usedBytes(usedBytes) {}

  bool operator==(const DiskUseInfo &other) const = default;

  bool m_isNull = true;
  QString m_path;
  qint64 m_bytesTotal = 0;
  qint64 m_bytesFree = 0;
  qint64 m_usedBytes = 0;
};

Q_DECLARE_METATYPE(DiskUseInfo)
