/*
 * Renders a latency and jitter pair as text, with both numbers printed as whole milliseconds under
 * their member names.
 */
#include "PingScore.h"

#include "StringUtil.h"
#include "ToStringBuilder.h"

QString PingScore::toString() const {
  ToStringBuilder builder(StringUtil::shortClassNameFromFullMethodName("PingScore::toString"));
  builder.add("m_latencyInMillis", QString::number(m_latencyInMillis));
  builder.add("m_jitterInMillis", QString::number(m_jitterInMillis));
  return builder.toString();
}
