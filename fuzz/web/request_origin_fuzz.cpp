// An "Origin" header and a "Host" header as any browser or client may send them, split at the
// first NUL. A match is symmetric in the two authorities, holds whatever the letter case, and
// the null origin never matches.
#include <algorithm>

#include "FuzzSupport.h"
#include "impl/RequestOrigin.h"

using http_request_processor_impl::isSameOrigin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QByteArray bytes = fuzzBytes(data, size);
  const qsizetype split = bytes.indexOf('\0');
  const QString origin = QString::fromUtf8(split < 0 ? bytes : bytes.left(split));
  const QString host = QString::fromUtf8(split < 0 ? QByteArray() : bytes.mid(split + 1));
  // Letter case is compared only for ASCII: other scripts' case maps change lengths.
  const bool isAscii = std::all_of(bytes.begin(), bytes.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  for (const QString &scheme : {QStringLiteral("https"), QStringLiteral("http")}) {
    const bool same = isSameOrigin(origin, scheme, host);
    if (isAscii) {
      FUZZ_REQUIRE(isSameOrigin(origin.toUpper(), scheme, host.toLower()) == same);
    }
    if (same) {
      // Both name one authority, so each side's own form matches the other.
      FUZZ_REQUIRE(!host.isEmpty());
      FUZZ_REQUIRE(isSameOrigin(scheme + QStringLiteral("://") + host, scheme, host));
    }
    if (isSameOrigin(scheme + QStringLiteral("://") + host, scheme, host)) {
      FUZZ_REQUIRE(!isSameOrigin(QStringLiteral("null"), scheme, host));
    }
  }
  return 0;
}

QList<QByteArray> fuzzSeeds() {
  return {
      QByteArray("https://chat.example.test:8443\0chat.example.test:8443", 53),
      QByteArray("https://CHAT.example.test\0chat.example.test:443", 47),
      QByteArray("https://[::1]:8443\0[::1]:8443", 29),
      QByteArray("null\0chat.example.test", 22),
      QByteArray("https://u@h:1/p?q#f\0h:1", 23),
      QByteArray("http://h\0h\r\nSet-Cookie: x=1", 27),
      "https://h",
  };
}
