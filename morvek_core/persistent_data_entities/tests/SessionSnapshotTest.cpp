/*
 * Checks the byte form, text form and comparison of push options, session snapshot properties,
 * session snapshots and intercom summaries. Expected bytes are built item by item with ArgList and
 * ArgMap, so the stored layout is pinned apart from the classes' own writers. LogCapture surrounds
 * the reads and separates input that is replaced by defaults in silence from input that also
 * leaves a critical log line. The options' bytes are nested as one value in the properties' map,
 * so a change to their layout reaches both groups of tests.
 */
#include <gtest/gtest.h>

#include "ArgList.h"
#include "ArgMap.h"
#include "LogCapture.h"
#include "UserIntercomSummary.h"
#include "UserSessionSnapshot.h"

namespace {

// Writes the codes as given, without sorting or removing duplicates, so a test can hand the reader
// a list such as {7, 2, 2}. The flag must stay at index 0 and the list at index 1.
QByteArray pushOptionsBytes(bool isEnabled, const QList<qint8> &codes) {
  ArgList args;
  args.addBool(isEnabled);
  args.addInt8List(codes);
  return args.toByteArray();
}

TEST(UserPushNotificationOptionsTest, DefaultSendsInEveryActiveState) {
  const UserPushNotificationOptions options;
  EXPECT_TRUE(options.isPushNotificationsEnabled());
  EXPECT_EQ(options.presenceStatusesWithPushEnabled().list(), (QList<qint8>{2, 3, 5, 6, 7}));
  EXPECT_EQ(options.toString(),
            "UserPushNotificationOptions[m_isPushNotificationsEnabled=true, "
            "m_presenceStatusesWithPushEnabled={2,3,5,6,7}]");
  EXPECT_EQ(options.toByteArray(), pushOptionsBytes(true, {2, 3, 5, 6, 7}));
}

TEST(UserPushNotificationOptionsTest, ReadsStatusesSortedAndUnique) {
  test_support::LogCapture capture;
  const UserPushNotificationOptions options =
      UserPushNotificationOptions::fromByteArray(pushOptionsBytes(false, {7, 2, 2}));
  EXPECT_FALSE(options.isPushNotificationsEnabled());
  EXPECT_EQ(options.presenceStatusesWithPushEnabled().list(), (QList<qint8>{2, 7}));
  EXPECT_EQ(options.toString(),
            "UserPushNotificationOptions[m_isPushNotificationsEnabled=false, "
            "m_presenceStatusesWithPushEnabled={2,7}]");
  EXPECT_EQ(options.toByteArray(), pushOptionsBytes(false, {2, 7}));
  // Empty bytes count as nothing stored rather than as damage: the defaults come back and the
  // capture, which spans both reads, stays empty.
  EXPECT_EQ(UserPushNotificationOptions::fromByteArray(QByteArray()),
            UserPushNotificationOptions());
  EXPECT_TRUE(capture.isEmpty());
}

TEST(UserPushNotificationOptionsTest, UnreadableBytesGiveTheDefaultsWithOneLine) {
  ArgList onlyBool;
  // False is the opposite of the default flag, so equality with the defaults shows that the flag
  // is dropped too when the list at index 1 is missing.
  onlyBool.addBool(false);
  test_support::LogCapture capture;
  EXPECT_EQ(UserPushNotificationOptions::fromByteArray(onlyBool.toByteArray()),
            UserPushNotificationOptions());
  EXPECT_EQ(capture.texts(QtCriticalMsg), QStringList{"Cannot read QList<qint8> by index 1"});
}

TEST(UserSessionSnapshotPropertiesTest, RoundTripsEveryMember) {
  // The values differ from the defaults, so a member skipped by the writer or the reader shows up.
  // The key starts with a zero byte, which would cut it short if it were handled as a C string.
  const UserSessionSnapshotProperties properties(
      ClientType::iOS, "device-token", "voip-token", QByteArray::fromHex("00ff10"), true,
      UserPushNotificationOptions(false, FlatSet<qint8>(QList<qint8>{3})));
  test_support::LogCapture capture;
  const UserSessionSnapshotProperties read =
      UserSessionSnapshotProperties::fromByteArray(properties.toByteArray());
  EXPECT_EQ(read, properties);
  EXPECT_EQ(read.clientType(), ClientType::iOS);
  EXPECT_EQ(read.clientDeviceToken(), "device-token");
  EXPECT_EQ(read.voipPushDeviceToken(), "voip-token");
  EXPECT_EQ(read.pushNotificationEncryptionKey(), QByteArray::fromHex("00ff10"));
  EXPECT_TRUE(read.isClientSignedByProductionCertificate());
  EXPECT_EQ(read.userPushNotificationOptions().presenceStatusesWithPushEnabled().list(),
            QList<qint8>{3});
  EXPECT_TRUE(capture.isEmpty());
}

TEST(UserSessionSnapshotPropertiesTest, WritesAllSixKeys) {
  ArgMap expected;
  // Default values are written out rather than skipped, null strings and the empty key included.
  expected.insertInt8(1, 0);
  expected.insertString(2, QString());
  expected.insertString(3, QString());
  expected.insertByteArray(4, QByteArray());
  expected.insertBool(5, false);
  expected.insertByteArray(6, UserPushNotificationOptions().toByteArray());
  EXPECT_EQ(UserSessionSnapshotProperties().toByteArray(), expected.toByteArray());
}

TEST(UserSessionSnapshotPropertiesTest, MissingClientTypeIsReportedAndReadsAsUnknown) {
  ArgMap map;
  // Key 1 is left out, and the log line shows -1 in its place. Key 2 is still read after that.
  map.insertString(2, "token");
  test_support::LogCapture capture;
  const UserSessionSnapshotProperties read =
      UserSessionSnapshotProperties::fromByteArray(map.toByteArray());
  EXPECT_EQ(read.clientType(), ClientType::Unknown);
  EXPECT_EQ(read.clientDeviceToken(), "token");
  EXPECT_EQ(capture.texts(QtCriticalMsg), QStringList{"Unexpected intValue: -1"});
}

TEST(UserSessionSnapshotPropertiesTest, MissingOtherKeysGiveTheirDefaultsSilently) {
  ArgMap map;
  // Key 1 has to be present here, since its absence alone would produce a log line.
  map.insertInt8(1, ClientType::Web);
  test_support::LogCapture capture;
  const UserSessionSnapshotProperties read =
      UserSessionSnapshotProperties::fromByteArray(map.toByteArray());
  EXPECT_EQ(read, UserSessionSnapshotProperties(ClientType::Web, QString(), QString(), QByteArray(),
                                                false, UserPushNotificationOptions()));
  EXPECT_TRUE(capture.isEmpty());
}

TEST(UserSessionSnapshotPropertiesTest, BytesThatAreNoMapGiveTheDefaultsSilently) {
  ArgList oddItems;
  // A single Int16 is a valid list but a key without a value, so it forms no map. The defaults
  // come back without the missing client type being reported.
  oddItems.addInt16(1);
  test_support::LogCapture capture;
  EXPECT_EQ(UserSessionSnapshotProperties::fromByteArray(oddItems.toByteArray()),
            UserSessionSnapshotProperties());
  EXPECT_TRUE(capture.isEmpty());
}

TEST(UserSessionSnapshotTest, ConstructedSnapshotIsNotNull) {
  EXPECT_TRUE(UserSessionSnapshot().isNull());
  const UserSessionSnapshot snapshot(QByteArray("id"), 5, UserSessionSnapshotProperties(), 99);
  EXPECT_FALSE(snapshot.isNull());
  EXPECT_EQ(snapshot.userId(), 5);
  EXPECT_EQ(snapshot.lastAccessedByClientUtcMillis(), 99);
  EXPECT_EQ(snapshot,
            UserSessionSnapshot(QByteArray("id"), 5, UserSessionSnapshotProperties(), 99));
  EXPECT_NE(snapshot,
            UserSessionSnapshot(QByteArray("id"), 5, UserSessionSnapshotProperties(), 98));
}

TEST(UserIntercomSummaryTest, OrderOfAddedRoomsDoesNotMatter) {
  const UserIntercomSummary a(1, FlatSet<qint64>(QList<qint64>{3, 1}), FlatSet<qint64>(),
                              FlatSet<qint64>(QList<qint64>{5}), FlatSet<qint64>());
  // Built by ascending inserts, while the first summary got {3, 1} as a list. Both sets hold 1, 3,
  // so the summaries must compare equal.
  FlatSet<qint64> receiveAudio;
  receiveAudio.insert(1);
  receiveAudio.insert(3);
  const UserIntercomSummary b(1, receiveAudio, FlatSet<qint64>(), FlatSet<qint64>(QList<qint64>{5}),
                              FlatSet<qint64>());
  EXPECT_FALSE(a != b);
  EXPECT_TRUE(a != UserIntercomSummary(2, receiveAudio, FlatSet<qint64>(),
                                       FlatSet<qint64>(QList<qint64>{5}), FlatSet<qint64>()));
  EXPECT_TRUE(a != UserIntercomSummary());
  EXPECT_EQ(a.toString(),
            "UserIntercomSummary[m_userId=1, m_roomIdsToReceiveAudioFrom.list()={1,3}, "
            "m_roomIdsToStreamAudioTo.list()={}, m_roomIdsToReceiveCameraFrom.list()={5}, "
            "m_roomIdsToStreamCameraTo.list()={}]");
  EXPECT_EQ(UserIntercomSummary().toString(), "UserIntercomSummary[Null]");
}

}  // namespace
