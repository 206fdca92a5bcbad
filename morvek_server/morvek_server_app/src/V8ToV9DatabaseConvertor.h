#pragma once

#include <QString>

// Turns the database file of the previous format in a storage directory into the current one,
// once, before the storage opens it.
class V8ToV9DatabaseConvertor {
 public:
  // True when nothing had to be done or the conversion succeeded; false, after logging why,
  // when it failed.
  bool tryToConvertIfNotExists(const QString &storageDirPath);
};
