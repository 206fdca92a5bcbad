#pragma once

#include <QString>
#include <QtGlobal>

// Entity ids are valid when greater than 0.
bool isValidEntityId(qint64 entityId);

// An inclusive range of entity ids. Small enough to be held and copied inline.
class EntityIdRange {
 public:
  EntityIdRange() = default;
  EntityIdRange(qint64 firstEntityId, qint64 lastEntityId);

  bool isNull() const { return m_isNull; }
  qint64 firstEntityId() const { return m_firstEntityId; }
  qint64 lastEntityId() const { return m_lastEntityId; }

  // Only the bounds decide: the null range contains 0, and a range whose first id is above
  // its last id contains nothing.
  bool contains(qint64 entityId) const;

  bool operator==(const EntityIdRange &other) const = default;

  QString toString() const;

 private:
  bool m_isNull = true;
  qint64 m_firstEntityId = 0;
  qint64 m_lastEntityId = 0;
};
