/*
 * Covers a single web API token and the collection that keeps one token per user. Both are stored
 * as ArgList bytes: a token as user id, expiry and token bytes, the collection as a list of such
 * blobs, which listOf() builds by hand. Some tests write or damage bytes, read them back and check
 * the result together with the critical log lines. Others check that lookup by token stays in step
 * with the map by user id when tokens are replaced, shared or copied.
 */
#include <gmock/gmock.h>

#include "ArgList.h"
#include "HexBytes.h"
#include "LogCapture.h"
#include "WebApiAccessTokens.h"

namespace {

using test_support::LogCapture;

QByteArray listOf(const QList<QByteArray> &items) {
  ArgList args;
  for (const QByteArray &item : items) {
    args.addByteArray(item);
  }
  return args.toByteArray();
}

// The token inserted first has user id 7 and the other 3, so insertion order and user id order
// differ.
const WebApiAccessToken kAlice(7, -1, hex("00112233445566778899aabbccddeeff"));
const WebApiAccessToken kBob(3, -1, hex("ffeeddccbbaa99887766554433221100"));

TEST(WebApiAccessTokensTest, TokenRoundTripsAsThreeItems) {
  // Tag 08 with user id 7, tag 08 with expiry -1, then tag 18 with length 16 and the token: 39
  // bytes in all.
  EXPECT_EQ(kAlice.toByteArray(),
            hex("080700000000000000 08ffffffffffffffff 1810000000"
                "00112233445566778899aabbccddeeff"));
  EXPECT_EQ(WebApiAccessToken().toByteArray(), QByteArray());

  LogCapture capture;
  EXPECT_TRUE(WebApiAccessToken::fromByteArray(kAlice.toByteArray()) == kAlice);
  const WebApiAccessToken withExtra =
      WebApiAccessToken::fromByteArray(kAlice.toByteArray() + hex("0101"));
  EXPECT_TRUE(withExtra == kAlice);
  EXPECT_TRUE(capture.isEmpty());

  // Each of these yields a null token and exactly one critical line. That includes the empty bytes
  // a null token writes, so a null token does not come back silently.
  const struct {
    const char *name;
    QByteArray bytes;
  } broken[] = {
      {"empty", {}},
      {"no ArgList", hex("ff")},
      {"two items", hex("080700000000000000 08ffffffffffffffff")},
      {"user id as Int32", hex("0607000000 08ffffffffffffffff 1800000000")},
      {"token as String", hex("080700000000000000 08ffffffffffffffff 1a00000000")},
  };
  for (const auto &c : broken) {
    SCOPED_TRACE(c.name);
    LogCapture brokenCapture;
    EXPECT_TRUE(WebApiAccessToken::fromByteArray(c.bytes).isNull());
    EXPECT_EQ(brokenCapture.texts(QtCriticalMsg), QStringList{"Wrong args"});
  }
}

TEST(WebApiAccessTokensTest, StoredFormIsOneTokenPerUserInUserIdOrder) {
  WebApiAccessTokens tokens;
  tokens.insert(kAlice);
  tokens.insert(kBob);
  EXPECT_EQ(tokens.toByteArray(), listOf({kBob.toByteArray(), kAlice.toByteArray()}));

  LogCapture capture;
  WebApiAccessTokens read;
  EXPECT_TRUE(WebApiAccessTokens::fromByteArray(tokens.toByteArray(), &read));
  EXPECT_TRUE(read == tokens);
  EXPECT_EQ(read.userIdByToken(kAlice.token()), 7);
  EXPECT_EQ(read.userIdByToken(kBob.token()), 3);
  EXPECT_EQ(read.userIdByToken(hex("00")), -1);
  EXPECT_TRUE(capture.isEmpty());
}

TEST(WebApiAccessTokensTest, EmptyBytesReadAsNoTokens) {
  LogCapture capture;
  WebApiAccessTokens read;
  // Filled first to show that a successful read replaces what the target held. For the collection,
  // empty bytes are valid; for a single token they are an error.
  read.insert(kAlice);
  EXPECT_TRUE(WebApiAccessTokens::fromByteArray(QByteArray(), &read));
  EXPECT_TRUE(read.userIdToTokenMap().isEmpty());
  EXPECT_EQ(read.userIdByToken(kAlice.token()), -1);
  EXPECT_EQ(WebApiAccessTokens().userIdByToken(QByteArray()), -1);
  EXPECT_EQ(WebApiAccessTokens().toByteArray(), QByteArray());
  EXPECT_TRUE(capture.isEmpty());
}

TEST(WebApiAccessTokensTest, NewTokenOfAUserReplacesTheOldOne) {
  WebApiAccessTokens tokens;
  tokens.insert(kAlice);
  const WebApiAccessTokens before = tokens;
  const WebApiAccessToken renewed(7, -1, hex("0156d6dfddd44cb66065d89a7e246919"));
  tokens.insert(renewed);
  EXPECT_EQ(tokens.userIdToTokenMap().size(), 1);
  // The old bytes must stop resolving at once, or the replaced token would still identify user 7.
  EXPECT_EQ(tokens.userIdByToken(kAlice.token()), -1);
  EXPECT_EQ(tokens.userIdByToken(renewed.token()), 7);
  // A copy taken before keeps the old token.
  EXPECT_EQ(before.userIdByToken(kAlice.token()), 7);
  EXPECT_EQ(before.userIdByToken(renewed.token()), -1);

  // The same holds when both tokens come from the stored form: the later one wins.
  WebApiAccessTokens read;
  EXPECT_TRUE(WebApiAccessTokens::fromByteArray(
      listOf({kAlice.toByteArray(), renewed.toByteArray()}), &read));
  EXPECT_TRUE(read == tokens);
  EXPECT_EQ(read.userIdByToken(kAlice.token()), -1);

  LogCapture capture;
  // A null token is logged and not stored, so the size stays at 1.
  tokens.insert(WebApiAccessToken());
  EXPECT_EQ(capture.texts(QtCriticalMsg), QStringList{"token.isNull()"});
  EXPECT_EQ(tokens.userIdToTokenMap().size(), 1);
}

// Two users can hold the same bytes, so dropping the old token of one must not drop the lookup the
// other still needs. In the first part user 3 moves from the shared bytes to new ones, and user 7
// is still found by the shared ones.
TEST(WebApiAccessTokensTest, BytesHeldByTwoUsersStayFoundWhenOneOfThemRenews) {
  const WebApiAccessToken bobWithAlicesBytes(kBob.userId(), -1, kAlice.token());
  const WebApiAccessToken renewed(kBob.userId(), -1, hex("0156d6dfddd44cb66065d89a7e246919"));
  WebApiAccessTokens read;
  EXPECT_TRUE(WebApiAccessTokens::fromByteArray(
      listOf({kAlice.toByteArray(), bobWithAlicesBytes.toByteArray(), renewed.toByteArray()}),
      &read));
  EXPECT_EQ(read.userIdByToken(kAlice.token()), kAlice.userId());
  EXPECT_EQ(read.userIdByToken(renewed.token()), kBob.userId());

  // While both hold the bytes, the later holder answers; the earlier one again once it renews.
  WebApiAccessTokens tokens;
  tokens.insert(bobWithAlicesBytes);
  tokens.insert(kAlice);
  EXPECT_EQ(tokens.userIdByToken(kAlice.token()), kAlice.userId());
  tokens.insert(WebApiAccessToken(kAlice.userId(), -1, hex("aa")));
  EXPECT_EQ(tokens.userIdByToken(kAlice.token()), kBob.userId());
}

TEST(WebApiAccessTokensTest, DamagedStoredForms) {
  // Holds a token beforehand so that the refused reads can be seen to leave the target untouched.
  WebApiAccessTokens target;
  target.insert(kBob);
  const WebApiAccessTokens original = target;
  struct Case {
    const char *name;
    QByteArray bytes;
  } refused[] = {
      {"no ArgList", hex("ff")},
      {"an Int64 among the ByteArrays",
       listOf({kAlice.toByteArray()}) + hex("080100000000000000")},
  };
  // In the second case the first item alone would be readable, but one item of another type makes
  // the whole list refused.
  for (const Case &c : refused) {
    SCOPED_TRACE(c.name);
    LogCapture capture;
    EXPECT_FALSE(WebApiAccessTokens::fromByteArray(c.bytes, &target));
    EXPECT_TRUE(target == original);
    EXPECT_EQ(capture.texts(QtCriticalMsg), QStringList{"Wrong args"});
    EXPECT_TRUE(WebApiAccessTokens::valueFromByteArray(c.bytes).userIdToTokenMap().isEmpty());
  }

  // An item that holds no token is skipped; the others are kept.
  LogCapture capture;
  // The item 01 01 is wrapped as a ByteArray, so the list itself is accepted; only reading that
  // item as a token fails, which gives the single log line.
  const WebApiAccessTokens read =
      WebApiAccessTokens::valueFromByteArray(listOf({kAlice.toByteArray(), hex("0101"),
                                                     kBob.toByteArray()}));
  EXPECT_EQ(read.userIdToTokenMap().size(), 2);
  EXPECT_EQ(read.userIdByToken(kBob.token()), 3);
  EXPECT_EQ(capture.texts(QtCriticalMsg), QStringList{"Wrong args"});
}

TEST(WebApiAccessTokensTest, EmptyBearerNeverMatches) {
  // A stored token whose bytes were lost must not let an empty bearer in.
  WebApiAccessTokens tokens;
  tokens.insert(WebApiAccessToken(5, -1, QByteArray()));
  EXPECT_EQ(tokens.userIdByToken(QByteArray()), -1);
  EXPECT_EQ(tokens.userIdByToken(hex("00")), -1);
}

TEST(WebApiAccessTokensTest, TextFormsShowOnlyCountsAndLengths) {
  WebApiAccessTokens tokens;
  tokens.insert(kAlice);
  tokens.insert(kBob);
  tokens.insert(WebApiAccessToken(9, -1, hex("abcdef")));
  EXPECT_EQ(tokens.toString(), "WebApiAccessTokens[m_userIdToTokenMap.size()=3]");
  EXPECT_EQ(kAlice.toString(),
            "WebApiAccessToken[m_userId=7, m_expiryUtcMillis=-1, m_token.size()=16]");
  EXPECT_EQ(WebApiAccessToken().toString(), "WebApiAccessToken[Null]");
}

}  // namespace
