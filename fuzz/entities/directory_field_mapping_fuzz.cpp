// The stored mapping of directory attributes to profile fields.
#include "DirectoryFieldMapping.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  requireStableStoredForm<DirectoryFieldMapping>(fuzzBytes(data, size));
  return 0;
}

QList<QByteArray> fuzzSeeds() {
  return {QByteArray(), DirectoryFieldMapping().toByteArray(),
          DirectoryFieldMapping::defaultMapping().toByteArray()};
}
