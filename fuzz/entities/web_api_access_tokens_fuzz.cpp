// The stored web API tokens of all users: a failed read leaves the target alone, and every
// token read is found by its bytes.
#include "FuzzSupport.h"
#include "WebApiAccessTokens.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QByteArray bytes = fuzzBytes(data, size);
  requireStableStoredForm<WebApiAccessTokens>(bytes, &WebApiAccessTokens::valueFromByteArray);
  WebApiAccessTokens tokens;
  tokens.insert(WebApiAccessToken(1, -1, QByteArray("before")));
  const WebApiAccessTokens before = tokens;
  if (!WebApiAccessTokens::fromByteArray(bytes, &tokens)) {
    FUZZ_REQUIRE(tokens == before);
    return 0;
  }
  for (const WebApiAccessToken &token : tokens.userIdToTokenMap()) {
    // Users may share token bytes, and stored ids may be negative: the holder is some user
    // whose token these bytes are.
    const qint64 holder = tokens.userIdByToken(token.token());
    FUZZ_REQUIRE(tokens.userIdToTokenMap().contains(holder));
    FUZZ_REQUIRE(tokens.userIdToTokenMap().value(holder).token() == token.token());
  }
  FUZZ_REQUIRE(tokens.userIdByToken(QByteArray()) == -1);
  return 0;
}

QList<QByteArray> fuzzSeeds() {
  WebApiAccessTokens tokens;
  tokens.insert(WebApiAccessToken(3, -1, QByteArray(32, 'a')));
  tokens.insert(WebApiAccessToken(5, -1, QByteArray(32, 'b')));
  WebApiAccessTokens shared;
  shared.insert(WebApiAccessToken(1, -1, QByteArray("same")));
  shared.insert(WebApiAccessToken(2, -1, QByteArray("same")));
  return {QByteArray(), tokens.toByteArray(), shared.toByteArray()};
}
