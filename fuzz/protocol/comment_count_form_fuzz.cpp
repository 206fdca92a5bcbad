// The comment counts of a page of messages, as a peer sends them.
#include <QMap>

#include "FuzzSupport.h"
#include "impl/CommentCountForm.h"

using client_server_protocol_impl::CommentCountForm;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  QMap<qint64, qint32> counts;
  if (!CommentCountForm::fromByteArray(fuzzBytes(data, size), &counts)) {
    FUZZ_REQUIRE(counts.isEmpty());
    return 0;
  }
  // What was read writes a form that reads back to the same counts.
  QMap<qint64, qint32> again;
  FUZZ_REQUIRE(CommentCountForm::fromByteArray(CommentCountForm::toByteArray(counts), &again));
  FUZZ_REQUIRE(again == counts);
  return 0;
}

QList<QByteArray> fuzzSeeds() {
  return {CommentCountForm::toByteArray({}),
          CommentCountForm::toByteArray({{3, 4}, {7, 1}}),
          CommentCountForm::toByteArray({{-1, 0}, {9223372036854775807LL, 2147483647}})};
}
