/*
 * Checks four session records: how they read and write bytes, print themselves and compare.
 * Expected bytes are either fixed hex, which pins the wire form, or built with ArgList and ArgMap,
 * which pins the item types. Failed reads return a null or zero record rather than throwing, so
 * the tests look at both the result and the captured log lines.
 */
#include <gtest/gtest.h>

#include "ArgList.h"
#include "ArgMap.h"
#include "LogCapture.h"
#include "PingScore.h"
#include "TelemetrySnapshot.h"
#include "UserSessionDiagnosticSettings.h"
#include "UserSessionInfo.h"

namespace {

// Builds the serialized form of a list of Bool items, in the given order, so that a test can
// choose a number of switches the settings class would not write itself.
QByteArray boolList(std::initializer_list<bool> values) {
  ArgList args;
  for (bool value : values) {
    args.addBool(value);
  }
  return args.toByteArray();
}

TEST(UserSessionDiagnosticSettingsTest, DefaultIsNullWithSwitchesOff) {
  const UserSessionDiagnosticSettings settings;
  EXPECT_TRUE(settings.isNull());
  EXPECT_EQ(settings.toString(), "UserSessionDiagnosticSettings[Null]");
  // The switches are written for a null value too.
  EXPECT_EQ(settings.toByteArray(), QByteArray::fromHex("010001000100"));
}

// The third switch is optional: a list of two is complete, leaves video echo off and logs nothing.
TEST(UserSessionDiagnosticSettingsTest, ReadsTwoOrThreeSwitches) {
  struct Case {
    const char *name;
    QByteArray bytes;
    UserSessionDiagnosticSettings expected;
  };
  const Case cases[] = {
      {"two switches, video off", boolList({true, false}),
       UserSessionDiagnosticSettings(true, false, false)},
      {"three switches", boolList({false, true, true}),
       UserSessionDiagnosticSettings(false, true, true)},
      {"items after the third are ignored", boolList({true, true, true, false}),
       UserSessionDiagnosticSettings(true, true, true)},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    test_support::LogCapture capture;
    const UserSessionDiagnosticSettings settings =
        UserSessionDiagnosticSettings::fromByteArray(c.bytes);
    EXPECT_FALSE(settings.isNull());
    EXPECT_EQ(settings, c.expected);
    EXPECT_TRUE(capture.isEmpty());
  }
}

// Exactly one line is expected even when several switches are missing. Empty bytes lack indexes 0
// and 1, yet just the first failure, index 0, is reported.
TEST(UserSessionDiagnosticSettingsTest, UnreadableBytesGiveNullWithTheReaderError) {
  struct Case {
    const char *name;
    QByteArray bytes;
    const char *logLine;
  };
  // An Int8 in second place fails like a missing item: it is not converted to Bool.
  ArgList wrongType;
  wrongType.addBool(true);
  wrongType.addInt8(1);
  const Case cases[] = {
      {"empty", QByteArray(), "Cannot read bool by index 0"},
      {"one switch", boolList({true}), "Cannot read bool by index 1"},
      {"second item not a Bool", wrongType.toByteArray(), "Cannot read bool by index 1"},
      {"no ArgList", QByteArray::fromHex("0101ff"), "Cannot create ArgList from QByteArray"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    test_support::LogCapture capture;
    EXPECT_TRUE(UserSessionDiagnosticSettings::fromByteArray(c.bytes).isNull());
    EXPECT_EQ(capture.texts(QtCriticalMsg), QStringList{c.logLine});
  }
}

TEST(UserSessionDiagnosticSettingsTest, WrittenValueReadsBackAndPrints) {
  const UserSessionDiagnosticSettings settings(true, false, true);
  EXPECT_EQ(settings.toByteArray(), QByteArray::fromHex("010101000101"));
  EXPECT_EQ(UserSessionDiagnosticSettings::fromByteArray(settings.toByteArray()), settings);
  EXPECT_NE(settings, UserSessionDiagnosticSettings(true, false, false));
  // The null flag takes part in equality.
  EXPECT_NE(UserSessionDiagnosticSettings(false, false, false), UserSessionDiagnosticSettings());
  EXPECT_EQ(settings.toString(),
            "UserSessionDiagnosticSettings[m_isVoiceEchoEnabled=true, "
            "m_isScreenSharingEchoEnabled=false, m_isVideoEchoEnabled=true]");
}

// The address is a 32-bit number with its first part in the highest byte: 0xC0A80101 splits into
// C0, A8, 01, 01 and prints 192.168.1.1. The client type prints as its number, not its name.
TEST(UserSessionInfoTest, PrintsHashInHexAndAddressDotted) {
  const UserSessionInfo info(QByteArray::fromHex("00ab10"), 1700000000123, 0xC0A80101u,
                             ClientType::Android);
  EXPECT_FALSE(info.isNull());
  EXPECT_EQ(info.toString(),
            "UserSessionInfo[m_userSessionIdHash=00ab10, "
            "m_userSessionCreatedUtcInMillis=1700000000123, m_clientIpV4Address=192.168.1.1, "
            "m_clientType=4]");
  // An empty hash leaves nothing after the equals sign, and the highest bit of the address must
  // not turn any part negative.
  EXPECT_EQ(UserSessionInfo(QByteArray(), 0, 0xFFFFFFFFu, ClientType::Web).toString(),
            "UserSessionInfo[m_userSessionIdHash=, m_userSessionCreatedUtcInMillis=0, "
            "m_clientIpV4Address=255.255.255.255, m_clientType=6]");
}

TEST(UserSessionInfoTest, DefaultIsNullAndEqualityComparesEveryMember) {
  const UserSessionInfo info;
  EXPECT_TRUE(info.isNull());
  EXPECT_EQ(info.clientType(), ClientType::Unknown);
  EXPECT_EQ(info.toString(), "UserSessionInfo[Null]");

  const UserSessionInfo a(QByteArray("h"), 5, 1, ClientType::Windows);
  EXPECT_EQ(a, UserSessionInfo(QByteArray("h"), 5, 1, ClientType::Windows));
  // Each of the next two comparisons changes one argument, first the client type and then the
  // address.
  EXPECT_NE(a, UserSessionInfo(QByteArray("h"), 5, 1, ClientType::MacOS));
  EXPECT_NE(a, UserSessionInfo(QByteArray("h"), 5, 2, ClientType::Windows));
  // Empty and zero arguments still make a non-null record, which must not equal the default one.
  EXPECT_NE(UserSessionInfo(QByteArray(), 0, 0, ClientType::Unknown), info);
}

// A negative jitter is kept and printed as given.
TEST(PingScoreTest, PrintsBothNumbers) {
  EXPECT_EQ(PingScore(20, -15).toString(), "PingScore[m_latencyInMillis=20, m_jitterInMillis=-15]");
}

// The count is stored as an Int32 under key 0. Empty bytes are accepted as a map without that key,
// giving 0 and no log line.
TEST(TelemetrySnapshotTest, RoundTripsItsCount) {
  test_support::LogCapture capture;
  const TelemetrySnapshot snapshot(42);
  ArgMap expected;
  expected.insertInt32(0, 42);
  EXPECT_EQ(snapshot.toByteArray(), expected.toByteArray());
  EXPECT_EQ(TelemetrySnapshot::fromByteArray(snapshot.toByteArray()), snapshot);
  EXPECT_EQ(TelemetrySnapshot::fromByteArray(QByteArray()).tcpConnectionCount(), 0);
  EXPECT_TRUE(capture.isEmpty());
  EXPECT_EQ(snapshot.toString(), "TelemetrySnapshot[m_tcpConnectionCount=42]");
}

// An Int64 under key 0 is not narrowed to the expected Int32; the count falls back to 0.
TEST(TelemetrySnapshotTest, KeyOfAnotherTypeGivesZero) {
  ArgMap map;
  map.insertInt64(0, 42);
  EXPECT_EQ(TelemetrySnapshot::fromByteArray(map.toByteArray()).tcpConnectionCount(), 0);
}

// A lone Int16 is a readable list but no map. The count of 0 looks like a real zero, so the log
// line is what tells the failure apart.
TEST(TelemetrySnapshotTest, BytesThatAreNoMapGiveZeroWithOneLine) {
  test_support::LogCapture capture;
  ArgList oddItems;
  oddItems.addInt16(0);
  EXPECT_EQ(TelemetrySnapshot::fromByteArray(oddItems.toByteArray()).tcpConnectionCount(), 0);
  EXPECT_EQ(capture.texts(QtCriticalMsg), QStringList{"Wrong serializedTelemetrySnapshot format"});
}

}  // namespace
