/*
 * Pins down how global and room permissions are stored, read back, printed and combined. Values
 * are written as a map from a numbered key to an Int8 state, and the expected bytes are built here
 * by hand, so a change in the stored form cannot hide behind a matching change in the reader.
 * Reading tests check the value, the log and whether the target was touched. The layer tests stack
 * permission sets from the bottom up and check what each flag resolves to.
 */
#include <gmock/gmock.h>

#include "GlobalPermissions.h"
#include "GlobalPermissionsLayers.h"
#include "HexBytes.h"
#include "LogCapture.h"
#include "RoomPermissions.h"
#include "RoomPermissionsLayers.h"

namespace {

using test_support::LogCapture;
using P = PermissionState;

// The stored form of an ArgMap entry with an Int8 value, written out by hand:
// Int16 key, then a ByteArray of 2 bytes holding the one Int8 item.
QByteArray int8Entry(int key, int value) {
  // Key 4 with value 0 gives 04 0400, then 18 02000000, then 02 00: the numbers are little-endian
  // and each item is preceded by its type byte. The key's high byte is fixed at 00, so this helper
  // suits keys up to 255. Masking with 0xFF keeps the value to two hex digits.
  return hex(QStringLiteral("04%1 00 1802000000 02%2")
                 .arg(key, 2, 16, QLatin1Char('0'))
                 .arg(value & 0xFF, 2, 16, QLatin1Char('0'))
                 .toLatin1());
}

// Keys run from 1 upward without gaps. The tests compare raw bytes, so the writers must emit their
// keys in this same ascending order.
QByteArray int8Map(int keyCount, int value) {
  QByteArray bytes;
  for (int key = 1; key <= keyCount; ++key) {
    bytes += int8Entry(key, value);
  }
  return bytes;
}

// Goes through the table of member pointers, so a flag added to kFlags is filled here without
// further changes.
RoomPermissions roomFilled(P state) {
  RoomPermissions value;
  for (P RoomPermissions::*flag : RoomPermissions::kFlags) {
    value.*flag = state;
  }
  return value;
}

// Must stay in the order of RoomPermissions::kFlags, because the text-form test pairs the two by
// index. A new flag needs its name at the same position.
const char *const kRoomFlagNames[] = {
    "m_canSendTextMessagesInMainThread",
    "m_canSendTextMessagesInDiscussion",
    "m_canEditOrDeleteOwnTextMessagesInMainThread",
    "m_canEditOrDeleteOwnTextMessagesInDiscussion",
    "m_canAttachOrDeleteFilesInOwnTextMessagesInMainThread",
    "m_canAttachOrDeleteFilesInOwnTextMessagesInDiscussion",
    "m_canSendFilesIntoRoomInMainThread",
    "m_canSendFilesIntoRoomInDiscussion",
    "m_canReactToTextMessagesWithEmojiInMainThread",
    "m_canReactToTextMessagesWithEmojiInDiscussion",
    "m_canChangePropertiesOfUnrelatedIssues",
    "m_canRecordMeetings",
    "m_canUseIntercom",
    "m_canIntercomListen",
    "m_canIntercomTalk",
    "m_canIntercomWatchVideo",
    "m_canIntercomStreamVideo",
    "m_canShareScreen",
    "m_canSendNudge",
    "m_uiCanSeeWhoReadTextMessageInMainThread",
    "m_uiCanSeeWhoReadTextMessageInDiscussion",
    "m_uiCanSeeRoomSidebar",
    "m_canCreateIssues",
    "m_canCreateMeetings",
    "m_uiCanSeeUserPresenceStatuses",
};

TEST(GlobalPermissionsTest, WritesAllSevenKeysAsInt8) {
  // These three lines fix the stored numbers: Denied is 0, Granted is 1 and Inherited is 2. An
  // inherited state is written out as well, not left out.
  EXPECT_EQ(GlobalPermissions::allDenied().toByteArray(), int8Map(7, 0));
  EXPECT_EQ(GlobalPermissions::allGranted().toByteArray(), int8Map(7, 1));
  EXPECT_EQ(GlobalPermissions().toByteArray(), int8Map(7, 2));
  // Both calls must return the same object, so callers share one instance instead of getting a
  // fresh one each time.
  EXPECT_EQ(&GlobalPermissions::allGranted(), &GlobalPermissions::allGranted());
}

TEST(GlobalPermissionsTest, ReadsCurrentAndOlderForms) {
  const GlobalPermissions inherited;
  GlobalPermissions onlyChangePasswordDenied;
  onlyChangePasswordDenied.m_canChangePassword = P::Denied;
  // The older form carries two Bools, which become the first two members; the other five, which it
  // does not hold, are read as Granted, not as Inherited.
  const GlobalPermissions legacy(P::Granted, P::Denied, P::Granted, P::Granted, P::Granted,
                                 P::Granted, P::Granted);
  // Empty bytes are a valid value with everything inherited. Two leading Bools select the older
  // form, and items after them are ignored; a single Bool is not enough and fails as an ArgMap.
  // Within a readable map, one bad entry does not spoil the rest: an Int32 under key 4 counts as
  // absent, state 7 is logged and becomes Inherited, and key 9 is skipped. The readable column is
  // what fromByteArray returns, while valueFromByteArray gives the inherited default on failure.
  struct Case {
    const char *name;
    QByteArray bytes;
    bool readable;
    GlobalPermissions expected;
    QStringList criticalLines;
  } cases[] = {
      {"empty bytes", {}, true, inherited, {}},
      {"older form", hex("0101 0100"), true, legacy, {}},
      {"older form with more items", hex("0100 0101 0601000000"), true,
       GlobalPermissions(P::Denied, P::Granted, P::Granted, P::Granted, P::Granted, P::Granted,
                         P::Granted),
       {}},
      {"one Bool only", hex("0101"), false, inherited, {"ArgMap::fromByteArray failed"}},
      {"garbage", hex("ff00"), false, inherited, {"ArgMap::fromByteArray failed"}},
      {"key 4 Int8 0", int8Entry(4, 0), true, onlyChangePasswordDenied, {}},
      {"key 4 Int32 0", hex("040400 180500000006 00000000"), true, inherited, {}},
      {"key 2 Int8 7", int8Entry(2, 7), true, inherited, {"Unexpected intValue: 7"}},
      {"unknown key 9", int8Map(7, 0) + int8Entry(9, 1), true, GlobalPermissions::allDenied(), {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture capture;
    EXPECT_EQ(GlobalPermissions::valueFromByteArray(c.bytes), c.expected);
    // Compared before the second read below, which parses the same bytes and could log the same
    // lines again.
    EXPECT_EQ(capture.texts(QtCriticalMsg), c.criticalLines);

    // A failed read leaves the target as it was.
    GlobalPermissions target = GlobalPermissions::allDenied();
    EXPECT_EQ(GlobalPermissions::fromByteArray(c.bytes, &target), c.readable);
    EXPECT_EQ(target, c.readable ? c.expected : GlobalPermissions::allDenied());
  }
}

TEST(GlobalPermissionsTest, OlderFormReaderRefusesTheCurrentForm) {
  GlobalPermissions target;
  // The older reader reports failure for a current map, which is how the two forms can be told
  // apart. It also refuses empty bytes, unlike fromByteArray, which accepts them as all inherited.
  EXPECT_FALSE(GlobalPermissions::fromLegacyByteArray(int8Map(7, 1), &target));
  EXPECT_FALSE(GlobalPermissions::fromLegacyByteArray(QByteArray(), &target));
  EXPECT_EQ(target, GlobalPermissions());
}

TEST(GlobalPermissionsTest, RoundTripsEveryState) {
  // Neighbouring members hold different states and all three states occur, so two adjacent keys
  // swapped on one side would be noticed.
  const GlobalPermissions mixed(P::Denied, P::Granted, P::Inherited, P::Granted, P::Denied,
                                P::Inherited, P::Granted);
  const GlobalPermissions values[] = {mixed, GlobalPermissions(), GlobalPermissions::allDenied(),
                                      GlobalPermissions::allGranted()};
  for (const GlobalPermissions &value : values) {
    EXPECT_EQ(GlobalPermissions::valueFromByteArray(value.toByteArray()), value);
  }
}

TEST(GlobalPermissionsTest, TextFormNamesEachState) {
  EXPECT_EQ(GlobalPermissions::allGranted().toString(),
            "GlobalPermissions[m_canCreatePrivateRoom.name()=Granted, "
            "m_canCreatePublicRoom.name()=Granted, "
            "m_canSeeOtherUsersPropertiesPersonalDetails.name()=Granted, "
            "m_canChangePassword.name()=Granted, m_uiCanSeeTaskBoard.name()=Granted, "
            "m_uiCanSeeMeetingBoard.name()=Granted, m_canRenewWebApiAccessToken.name()=Granted]");
  const GlobalPermissions mixed(P::Denied, P::Granted, P::Inherited, P::Granted, P::Denied,
                                P::Inherited, P::Granted);
  // States are printed by name here, whereas the room form prints numbers.
  EXPECT_EQ(mixed.toString(),
            "GlobalPermissions[m_canCreatePrivateRoom.name()=Denied, "
            "m_canCreatePublicRoom.name()=Granted, "
            "m_canSeeOtherUsersPropertiesPersonalDetails.name()=Inherited, "
            "m_canChangePassword.name()=Granted, m_uiCanSeeTaskBoard.name()=Denied, "
            "m_uiCanSeeMeetingBoard.name()=Inherited, m_canRenewWebApiAccessToken.name()=Granted]");
}

// Rooms use the same state numbers as the global set, under keys 1 to 25.
TEST(RoomPermissionsTest, DefaultIsAllInheritedAndWritesAll25Keys) {
  EXPECT_EQ(RoomPermissions(), roomFilled(P::Inherited));
  EXPECT_EQ(RoomPermissions().toByteArray(), int8Map(25, 2));
  EXPECT_EQ(RoomPermissions::allGranted().toByteArray(), int8Map(25, 1));
  EXPECT_EQ(RoomPermissions::allDenied().toByteArray(), int8Map(25, 0));
  EXPECT_EQ(&RoomPermissions::allGranted(), &RoomPermissions::allGranted());
}

TEST(RoomPermissionsTest, ReadsTheByteForm) {
  RoomPermissions onlyFilesGranted;
  onlyFilesGranted.m_canSendFilesIntoRoomInMainThread = P::Granted;
  RoomPermissions lastDenied = RoomPermissions::allGranted();
  lastDenied.m_uiCanSeeUserPresenceStatuses = P::Denied;
  // Key 7 is the seventh flag, sending files in the main thread, and flags without an entry stay
  // Inherited. State 3 is the first number past the valid 0 to 2: it is logged and becomes
  // Inherited, while the unknown key 26 is skipped silently. Neither makes the read fail, but
  // bytes that do not form a map do.
  struct Case {
    const char *name;
    QByteArray bytes;
    bool readable;
    RoomPermissions expected;
    QStringList criticalLines;
  } cases[] = {
      {"empty bytes", {}, true, RoomPermissions(), {}},
      {"only key 7 Granted", int8Entry(7, 1), true, onlyFilesGranted, {}},
      {"all written", int8Map(24, 1) + int8Entry(25, 0), true, lastDenied, {}},
      {"state 3 and key 26", int8Entry(1, 3) + int8Entry(26, 0), true, RoomPermissions(),
       {"Unexpected intValue: 3"}},
      {"not an ArgMap", hex("0101"), false, RoomPermissions(), {"ArgMap::fromByteArray failed"}},
      {"overrun", hex("0401"), false, RoomPermissions(), {"ArgMap::fromByteArray failed"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture capture;
    EXPECT_EQ(RoomPermissions::valueFromByteArray(c.bytes), c.expected);
    EXPECT_EQ(capture.texts(QtCriticalMsg), c.criticalLines);

    // Starts as all denied, which differs from the inherited default, so a failed read that reset
    // the target would be caught.
    RoomPermissions target = RoomPermissions::allDenied();
    EXPECT_EQ(RoomPermissions::fromByteArray(c.bytes, &target), c.readable);
    EXPECT_EQ(target, c.readable ? c.expected : RoomPermissions::allDenied());
  }
}

TEST(RoomPermissionsTest, RoundTripsAndPrintsNumbersInKeyOrder) {
  RoomPermissions value;
  // The states repeat as 0, 1, 2 along the flags, so the value covers all three and adjacent flags
  // never agree.
  for (int i = 0; i < RoomPermissions::kFlagCount; ++i) {
    value.*RoomPermissions::kFlags[i] = P::fromInt(i % 3);
  }
  EXPECT_EQ(RoomPermissions::valueFromByteArray(value.toByteArray()), value);

  QStringList pairs;
  for (int i = 0; i < RoomPermissions::kFlagCount; ++i) {
    // Each pair is a flag name and its state number, such as m_canSendTextMessagesInDiscussion=1
    // for index 1.
    pairs.append(QStringLiteral("%1=%2").arg(QLatin1StringView(kRoomFlagNames[i])).arg(i % 3));
  }
  EXPECT_EQ(value.toString(), "RoomPermissions[" + pairs.join(", ") + "]");
  EXPECT_TRUE(RoomPermissions().toString().startsWith(
      "RoomPermissions[m_canSendTextMessagesInMainThread=2, m_canSendTextMessagesInDiscussion=2"));
}

TEST(RoomPermissionsTest, CanSendTextMessagesPicksThreadOrDiscussion) {
  RoomPermissions value;
  // The two flags get opposite states, so picking the wrong one cannot go unnoticed.
  value.m_canSendTextMessagesInMainThread = P::Granted;
  value.m_canSendTextMessagesInDiscussion = P::Denied;
  EXPECT_EQ(value.canSendTextMessages(false), P::Granted);
  EXPECT_EQ(value.canSendTextMessages(true), P::Denied);
}

// One flag's states bottom first, with the layer's restricting flag, and what it resolves to.
// Every flag of every layer gets the same state, so all 25 must resolve alike.
TEST(RoomPermissionsLayersTest, ResolvesEachFlagOverTheLayers) {
  struct Layer {
    P::Value state;
    bool isRestricting;
  };
  // Without restrictions the topmost layer that is not Inherited decides, and with none the result
  // is Inherited. A restricting layer can deny but not grant: its grant over Denied leaves Denied,
  // and over Inherited leaves Inherited. A restriction also changes what later layers may do:
  // Denied, a restricting Inherited, then Granted gives Denied, because the denial below the
  // restriction holds. Granted, a restricting Denied, then Granted gives Granted, because the
  // restriction itself was the one denying.
  struct Case {
    const char *name;
    QList<Layer> layers;
    P::Value expected;
  } cases[] = {
      {"no layers", {}, P::Inherited},
      {"one layer", {{P::Granted, false}}, P::Granted},
      {"last deciding layer wins", {{P::Granted, false}, {P::Denied, false}}, P::Denied},
      {"inherited keeps the layer below", {{P::Denied, false}, {P::Inherited, false}}, P::Denied},
      {"restricting layer cannot grant",
       {{P::Granted, false}, {P::Granted, true}, {P::Inherited, false}},
       P::Granted},
      {"restricting grant over denied stays denied", {{P::Denied, false}, {P::Granted, true}},
       P::Denied},
      {"restricting grant over inherited stays inherited",
       {{P::Inherited, false}, {P::Granted, true}},
       P::Inherited},
      {"no grant above a restriction over a denial",
       {{P::Denied, false}, {P::Inherited, true}, {P::Granted, false}},
       P::Denied},
      {"grant above a restriction that alone denies",
       {{P::Granted, false}, {P::Denied, true}, {P::Granted, false}},
       P::Granted},
      {"restriction denies", {{P::Granted, false}, {P::Denied, true}, {P::Inherited, false}},
       P::Denied},
      {"two restricting layers over a denial",
       {{P::Denied, false}, {P::Denied, true}, {P::Inherited, true}},
       P::Denied},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    RoomPermissionsLayers layers;
    // Layers must be added bottom first; the order of the calls is the order of precedence.
    for (const Layer &layer : c.layers) {
      layers.add(roomFilled(layer.state), layer.isRestricting);
    }
    EXPECT_EQ(layers.resolve(), roomFilled(c.expected));
  }
}

TEST(RoomPermissionsLayersTest, StoredBasicValueOverAllGranted) {
  RoomPermissions stored;
  stored.m_canShareScreen = P::Denied;
  RoomPermissionsLayers layers;
  // A stored set lies over an all-granted base, so its inherited flags end up Granted and its
  // single denial comes through.
  layers.add(RoomPermissions::allGranted(), false);
  layers.add(stored, false);
  RoomPermissions expected = RoomPermissions::allGranted();
  expected.m_canShareScreen = P::Denied;
  EXPECT_EQ(layers.resolve(), expected);
}

TEST(GlobalPermissionsLayersTest, LastDecidingLayerWinsPerMember) {
  // With no layer added there is nothing to decide, so each member remains Inherited.
  GlobalPermissionsLayers none;
  EXPECT_EQ(none.resolve(), GlobalPermissions());

  GlobalPermissions personal;
  personal.m_canChangePassword = P::Denied;
  personal.m_uiCanSeeTaskBoard = P::Granted;
  GlobalPermissions basic = GlobalPermissions::allGranted();
  basic.m_uiCanSeeTaskBoard = P::Denied;
  // Inherited in both layers, so it must come out as Inherited and not fall back to Granted or
  // Denied.
  basic.m_canRenewWebApiAccessToken = P::Inherited;

  GlobalPermissionsLayers layers;
  layers.add(basic);
  // Added last, so personal wins where it decides: the password flag goes from Granted to Denied
  // and the task board from Denied to Granted. Its inherited members let basic through.
  layers.add(personal);
  GlobalPermissions expected = GlobalPermissions::allGranted();
  expected.m_canChangePassword = P::Denied;
  expected.m_canRenewWebApiAccessToken = P::Inherited;
  EXPECT_EQ(layers.resolve(), expected);

  GlobalPermissionsLayers overGranted;
  overGranted.add(GlobalPermissions::allGranted());
  // A layer that is inherited throughout changes nothing beneath it.
  overGranted.add(GlobalPermissions());
  EXPECT_EQ(overGranted.resolve(), GlobalPermissions::allGranted());
}

}  // namespace
