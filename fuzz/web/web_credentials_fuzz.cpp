// The "Authorization" header of a web API request and its Basic credential, as any client may
// send them. The header is split into a scheme word and a one-line credential or refused; a
// Basic credential made of a user name without ':' and any password reads back as both.
#include "FuzzSupport.h"
#include "impl/AuthorizationCredentials.h"

using http_request_processor_impl::decodeBasicCredentials;
using http_request_processor_impl::parseAuthorizationHeader;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QByteArray bytes = fuzzBytes(data, size);
  const QString text = QString::fromUtf8(bytes);
  if (const auto header = parseAuthorizationHeader(text)) {
    FUZZ_REQUIRE(!header->scheme.isEmpty() && !header->credential.isEmpty());
    FUZZ_REQUIRE(!header->credential.contains(QLatin1Char('\n')));
    FUZZ_REQUIRE(text.contains(header->credential));
  }
  static_cast<void>(decodeBasicCredentials(text));
  // "user\0password": the pair written as a client writes it must read back.
  const qsizetype split = bytes.indexOf('\0');
  QByteArray userName = split < 0 ? QByteArray(bytes) : bytes.left(split);
  userName.replace(':', "");
  const QByteArray password = split < 0 ? QByteArray() : bytes.mid(split + 1);
  const auto decoded =
      decodeBasicCredentials(QString::fromLatin1((userName + ':' + password).toBase64()));
  FUZZ_REQUIRE(decoded.has_value());
  FUZZ_REQUIRE(decoded->userName == QString::fromUtf8(userName));
  FUZZ_REQUIRE(decoded->password == QString::fromUtf8(password));
  return 0;
}

QList<QByteArray> fuzzSeeds() {
  const QByteArray basic = "Basic " + QByteArray("alice:pa:ss").toBase64();
  return {
      basic,
      "  bearer 00ff00ff  ",
      "Digest realm=x",
      "Basic",
      "Bearer line\r\nnext",
      QByteArray("dave\0a:b::c d!~", 15),
      QByteArray("Gr\xC3\xBC\xC3\x9F" "e\0\xFF\xFE", 10),
  };
}
