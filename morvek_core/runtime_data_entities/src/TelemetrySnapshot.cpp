/*
 * Converts a telemetry sample to and from a serialized keyed map and prints it as text.
 */
#include "TelemetrySnapshot.h"

#include <QDebug>

#include "ArgMap.h"
#include "LogFloodLimit.h"
#include "StringUtil.h"
#include "ToStringBuilder.h"

namespace {
// Part of the serialized form: reading and writing both use it, so changing it makes earlier bytes
// lose their count.
constexpr qint16 kTcpConnectionCountKey = 0;
}

TelemetrySnapshot TelemetrySnapshot::fromByteArray(const QByteArray &bytes) {
  ArgMap map;
  if (!ArgMap::fromByteArray(bytes, &map)) {
    // A client sends this form in its events.
    static LogFloodLimit s_limit;
    // The static limiter is shared by all calls, so a stream of bad input cannot fill the log.
    if (const LogFloodLimit::Admission admission = s_limit.admit()) {
      qCritical() << "Wrong serializedTelemetrySnapshot format" << admission;
    }
    // The caller gets no error, and this result equals a real sample with a count of 0.
    return TelemetrySnapshot();
  }
  return TelemetrySnapshot(map.valueInt32(kTcpConnectionCountKey, 0));
}

QByteArray TelemetrySnapshot::toByteArray() const {
  ArgMap map;
  map.insertInt32(kTcpConnectionCountKey, m_tcpConnectionCount);
  return map.toByteArray();
}

QString TelemetrySnapshot::toString() const {
  ToStringBuilder builder(
      StringUtil::shortClassNameFromFullMethodName("TelemetrySnapshot::toString"));
  builder.add("m_tcpConnectionCount", QString::number(m_tcpConnectionCount));
  return builder.toString();
}
