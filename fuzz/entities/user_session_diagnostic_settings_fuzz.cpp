// A session's echo switches as a client sends them.
#include "ArgList.h"
#include "FuzzSupport.h"
#include "UserSessionDiagnosticSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  requireStableStoredForm<UserSessionDiagnosticSettings>(fuzzBytes(data, size));
  return 0;
}

QList<QByteArray> fuzzSeeds() {
  ArgList withoutVideo;
  withoutVideo.addBool(true);
  withoutVideo.addBool(false);
  return {QByteArray(), UserSessionDiagnosticSettings(true, false, true).toByteArray(),
          withoutVideo.toByteArray()};
}
