// The stored directory server options.
#include "DirectoryServerOptions.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  requireStableStoredForm<DirectoryServerOptions>(fuzzBytes(data, size));
  return 0;
}

QList<QByteArray> fuzzSeeds() {
  const DirectoryServerOptions custom(
      true, HostPort(QStringLiteral("ldap.example.org"), 389), false,
      QStringLiteral("cn=admin,dc=example,dc=org"), QStringLiteral("secret"),
      QStringLiteral("ou=people,dc=example,dc=org"), QStringLiteral("uid"), true, 600000,
      DirectoryFieldMapping::defaultMapping());
  return {QByteArray(), DirectoryServerOptions::defaultOptions().toByteArray(),
          custom.toByteArray()};
}
