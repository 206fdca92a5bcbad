// An attachment's stored properties.
#include "AttachmentProperties.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  requireStableStoredForm<AttachmentProperties>(fuzzBytes(data, size));
  return 0;
}

QList<QByteArray> fuzzSeeds() {
  return {QByteArray(), AttachmentProperties(false).toByteArray(),
          AttachmentProperties(true).toByteArray()};
}
