// A text message's stored emoji reactions.
#include "FuzzSupport.h"
#include "TextMessageUserReactions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  requireStableStoredForm<TextMessageUserReactions>(fuzzBytes(data, size));
  return 0;
}

QList<QByteArray> fuzzSeeds() {
  TextMessageUserReactions reactions;
  reactions.setReaction(1, QStringLiteral("\U0001F600"));
  reactions.setReaction(2, QStringLiteral("\U0001F600"));
  reactions.setReaction(3, QStringLiteral("ok"));
  TextMessageUserReactions one;
  one.setReaction(9, QStringLiteral("\u2764"));
  return {QByteArray(), one.toByteArray(), reactions.toByteArray()};
}
