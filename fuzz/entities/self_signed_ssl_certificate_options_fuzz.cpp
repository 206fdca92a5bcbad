// The stored self-made certificate and key.
#include "FuzzSupport.h"
#include "SelfSignedSslCertificateOptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  requireStableStoredForm<SelfSignedSslCertificateOptions>(fuzzBytes(data, size));
  return 0;
}

QList<QByteArray> fuzzSeeds() {
  return {QByteArray(),
          SelfSignedSslCertificateOptions(QByteArray("-----BEGIN CERTIFICATE-----\nAAAA\n"),
                                          QByteArray("-----BEGIN PRIVATE KEY-----\nBBBB\n"))
              .toByteArray()};
}
