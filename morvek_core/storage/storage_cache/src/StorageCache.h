#pragma once

#include <QString>

#include "Storage.h"

// The write-through caching storage that the engine works on: writes reach the database first
// and memory after, reads are served from memory where the cache keeps the data.
class StorageCache : public Storage {
  Q_OBJECT

 public:
  explicit StorageCache(QObject *parent = nullptr);
  ~StorageCache() override;

  virtual QString toString() const = 0;
};
