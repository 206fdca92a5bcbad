/*
 * Tests ids against inclusive bounds and prints the range.
 */
#include "EntityIdRange.h"

#include "StringUtil.h"

bool isValidEntityId(qint64 entityId) { return entityId > 0; }

EntityIdRange::EntityIdRange(qint64 firstEntityId, qint64 lastEntityId)
    : m_isNull(false), m_firstEntityId(firstEntityId), m_lastEntityId(lastEntityId) {}

bool EntityIdRange::contains(qint64 entityId) const {
  return entityId >= m_firstEntityId && entityId <= m_lastEntityId;
}

QString EntityIdRange::toString() const {
  const QString className =
      StringUtil::shortClassNameFromFullMethodName(QStringLiteral("EntityIdRange::toString"));
  // The flag decides here, not the bounds: EntityIdRange(0, 0) has the same bounds as the null
  // range but prints [0..0].
  if (m_isNull) {
    return className + QStringLiteral("[Null]");
  }
  return className + QLatin1Char('[') + QString::number(m_firstEntityId) + QStringLiteral("..") +
         QString::number(m_lastEntityId) + QLatin1Char(']');
}
