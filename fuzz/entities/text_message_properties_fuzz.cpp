// A text message's stored properties, with the reader of its read times alone.
#include "FuzzSupport.h"
#include "TextMessageProperties.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QByteArray bytes = fuzzBytes(data, size);
  requireStableStoredForm<TextMessageProperties>(bytes);
  FUZZ_REQUIRE(TextMessageProperties::readTimestampsFromByteArray(bytes) ==
               TextMessageProperties::fromByteArray(bytes).textMessageReadTimestamps());
  return 0;
}

QList<QByteArray> fuzzSeeds() {
  TextMessageProperties issue;
  issue.setPriority(TextMessagePriority::High);
  issue.setLastEditedUtcMillis(1700000000123);
  issue.mutableTextMessageReadTimestamps().setReadTimestamp(2, 1700000000500);
  issue.mutableTextMessageReadTimestamps().setReadTimestamp(7, 1700000000900);
  issue.setIssueType(IssueType::Bug);
  issue.setIssueStatus(IssueStatus::InProgress);
  issue.setIssueAssignees({3, 5});
  issue.setDateTimeDuration(DateTimeDuration(1700003600000, 1800000));
  issue.setRepliedToTextMessageId(41);
  issue.mutableUserReactions().setReaction(2, QStringLiteral("\U0001F44D"));
  issue.mutableUserReactions().setReaction(3, QStringLiteral("\U0001F44D"));
  issue.mutableUserReactions().setReaction(4, QStringLiteral("\u2764"));
  return {QByteArray(), TextMessageProperties().toByteArray(), issue.toByteArray()};
}
