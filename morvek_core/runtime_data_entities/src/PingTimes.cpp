#include "PingTimes.h"

#include <QStringList>

#include "StringUtil.h"
#include "ToStringBuilder.h"

void PingTimes::insert(qint64 userId, const PingTimeSeries &series) {
  // After the user's earlier series, so sessions keep the order in which they were added.
  m_seriesByUserId.insert(m_seriesByUserId.upperBound(userId), userId, series);
}

QString PingTimes::toString() const {
  ToStringBuilder builder(StringUtil::shortClassNameFromFullMethodName("PingTimes::toString"));
  for (auto it = m_seriesByUserId.cbegin(); it != m_seriesByUserId.cend(); ++it) {
    QStringList times;
    for (qint16 time : it.value().times()) {
      times.append(QString::number(time));
    }
    builder.add(QString::number(it.key()), "{" + times.join(',') + "}");
  }
  return builder.toString();
}
