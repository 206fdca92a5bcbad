#pragma once

#include <QByteArray>
#include <QtGlobal>

// One page of a sync summary: a run of entity ids and the SHA-1 digest of their
// last-modified times. No null state.
class EntityPage {
 public:
  EntityPage() = default;
  EntityPage(qint64 firstEntityId, qint64 lastEntityId, const QByteArray &digest)
      : m_firstEntityId(firstEntityId), m_lastEntityId(lastEntityId), m_digest(digest) {}

  qint64 firstEntityId() const { return m_firstEntityId; }
  qint64 lastEntityId() const { return m_lastEntityId; }
  const QByteArray &digest() const { return m_digest; }

  bool operator==(const EntityPage &other) const = default;

 private:
  qint64 m_firstEntityId = 0;
  qint64 m_lastEntityId = 0;
  QByteArray m_digest;
};
