#pragma once

#include <QHash>
#include <QString>

#include "ServerPropertyDao.h"

namespace storage_cache_impl {

// Remembers every property type read since the last property write, a type without a row too.
class ServerPropertyCache : public ServerPropertyDao {
 public:
  // `serverPropertyDao` is the SQLite DAO; not owned.
  explicit ServerPropertyCache(ServerPropertyDao *serverPropertyDao);
  ~ServerPropertyCache() override;

  // Forgets every type, not only the written one.
  void insertOrReplaceServerProperty(const ServerProperty &serverProperty) override;
  ServerProperty selectServerPropertyByType(ServerPropertyType type) override;

  void clear();
  QString toString() const;

 private:
  ServerPropertyDao *m_serverPropertyDao;
  // Keyed by the type's number.
  QHash<int, ServerProperty> m_hash;
};

}  // namespace storage_cache_impl
