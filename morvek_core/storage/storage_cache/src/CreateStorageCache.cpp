/*
 * Hides the concrete cache class, so callers depend on the StorageCache interface alone.
 */
#include "CreateStorageCache.h"

#include "impl/StorageCacheImpl.h"

namespace storage_cache_impl {

StorageCache *createStorageCache(Storage *storage, QObject *parent) {
  return new StorageCacheImpl(storage, parent);
}

}  // namespace storage_cache_impl
