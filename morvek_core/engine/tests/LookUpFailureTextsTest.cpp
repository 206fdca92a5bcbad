/*
 * Calls each text function once and compares the whole sentence, so a changed prefix, a lost full
 * stop or swapped ids fail the test. The ids include -1, 0 and the largest qint64, which shows
 * that the sign and all 19 digits survive.
 */
#include <gtest/gtest.h>

#include "LookUpFailureTexts.h"

namespace {

TEST(LookUpFailureTextsTest, WriteIdsInDecimal) {
  const struct {
    QString text;
    const char *expected;
  } rows[] = {
      {userNotFoundText(-1), "User not found by userId=-1."},
      {roomNotFoundText(42), "Room not found by roomId=42."},
      {attachmentNotFoundText(9223372036854775807LL),
       "Attachment not found by attachmentId=9223372036854775807."},
      {textMessageNotFoundText(0), "TextMessage not found by textMessageId=0."},
      {textMessageAlreadyExistsText(5), "TextMessage already exists with textMessageId=5."},
      {topLevelTextMessageExpectedText(6), "Top level TextMessage expected by textMessageId=6."},
      {textMessageBelongsToAnotherRoomText(8),
       "TextMessage belongs to another room, textMessageId=8."},
      {userToRoomRelationNotFoundText(0, 7),
       "UserToRoomRelation not found by userId=0 and roomId=7."},
  };
  for (const auto &row : rows) {
    // EXPECT_EQ lets the loop go on after a mismatch, so one run reports every wrong row.
    EXPECT_EQ(row.text, QString::fromLatin1(row.expected));
  }
}

}  // namespace
