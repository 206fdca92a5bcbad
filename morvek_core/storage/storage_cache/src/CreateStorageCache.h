#pragma once

class QObject;
class Storage;
class StorageCache;

namespace storage_cache_impl {

// Wraps the SQLite storage, which the cache takes over and deletes, and loads the stored
// snapshot. The result is a Qt child of `parent`. Throws DataLayerException.
StorageCache *createStorageCache(Storage *storage, QObject *parent);

}  // namespace storage_cache_impl
