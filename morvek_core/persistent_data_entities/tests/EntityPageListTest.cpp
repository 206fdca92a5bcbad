/*
 * Checks that a page list's checksum depends on the page digests and their order, and that its
 * text form shows bounds and digests.
 */
#include <gtest/gtest.h>

#include "EntityPageList.h"

namespace {

// Digests computed with python3 hashlib.
TEST(EntityPageListTest, ChecksumIsSha1OverThePageDigestsInOrder) {
  EXPECT_EQ(EntityPageList().checksum().toHex(), "da39a3ee5e6b4b0d3255bfef95601890afd80709");

  const EntityPage first(1, 10, QByteArray::fromHex("0102"));
  const EntityPage second(11, 20, QByteArray::fromHex("aabbcc"));
  EXPECT_EQ(EntityPageList({first, second}).checksum().toHex(),
            "7863a56815f1e2b7e0264346ffbf3dd2d9933d9c");
  EXPECT_EQ(EntityPageList({second, first}).checksum().toHex(),
            "e56977fb6d369326bd413eb608eb3472cb2fb2aa");
}

TEST(EntityPageListTest, PrintsEveryPage) {
  EXPECT_EQ(EntityPageList().toString(), "EntityPageList[]");
  const EntityPageList list(
      {EntityPage(1, 10, QByteArray::fromHex("0aFF")), EntityPage(-5, 12, QByteArray())});
  // Digests print in lowercase whatever the input case, and an empty one leaves nothing after the
  // colon.
  EXPECT_EQ(list.toString(), "EntityPageList[{1-10:0aff}, {-5-12:}]");
}

}  // namespace
