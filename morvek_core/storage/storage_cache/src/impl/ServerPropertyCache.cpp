/*
 * Answers property reads from a hash, going to the wrapped DAO on a miss and keeping its answer,
 * while a write goes to the DAO first and then empties the hash.
 */
#include "impl/ServerPropertyCache.h"

#include "ToStringBuilder.h"

namespace storage_cache_impl {

ServerPropertyCache::ServerPropertyCache(ServerPropertyDao *serverPropertyDao)
    : m_serverPropertyDao(serverPropertyDao) {}

ServerPropertyCache::~ServerPropertyCache() = default;

void ServerPropertyCache::insertOrReplaceServerProperty(const ServerProperty &serverProperty) {
  m_serverPropertyDao->insertOrReplaceServerProperty(serverProperty);
  // Runs only once the DAO has returned, so a write that throws leaves the hash as it was.
  m_hash.clear();
}

ServerProperty ServerPropertyCache::selectServerPropertyByType(ServerPropertyType type) {
  const auto it = m_hash.constFind(type.toInt());
  if (it != m_hash.cend()) {
    return it.value();
  }
  const ServerProperty serverProperty = m_serverPropertyDao->selectServerPropertyByType(type);
  // From now on a row changed without going through this object stays unseen until clear() runs.
  m_hash.insert(type.toInt(), serverProperty);
  return serverProperty;
}

void ServerPropertyCache::clear() { m_hash.clear(); }

QString ServerPropertyCache::toString() const {
  ToStringBuilder builder(QStringLiteral("ServerPropertyCache"));
  builder.add(QStringLiteral("m_hash.size()"), QString::number(m_hash.size()));
  return builder.toString();
}

}  // namespace storage_cache_impl
