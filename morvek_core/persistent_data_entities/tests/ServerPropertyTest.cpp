#include <gmock/gmock.h>

#include "HexBytes.h"
#include "LogCapture.h"
#include "ServerProperty.h"

namespace {

using test_support::LogCapture;
using T = ServerPropertyType;

// The ArgMap form of `count` flags (keys 1 to count), each an Int8 holding `state`.
QByteArray flagsForm(int count, int state) {
  QByteArray bytes;
  for (int key = 1; key <= count; ++key) {
    bytes += hex("04") + char(key) + hex("00 1802000000 02") + char(state);
  }
  return bytes;
}

const int kInherited = 2;
const int kDenied = 0;

TEST(ServerPropertyTest, FromTypeAndDataNormalisesThroughThePayload) {
  const QByteArray notArgList = hex("ff");
  const QString cannotParse = QStringLiteral("Cannot create ArgList from QByteArray");
  const QString argMapFailed = QStringLiteral("ArgMap::fromByteArray failed");
  const WebClientOptions webClient(true, false);
  struct Case {
    const char *name;
    ServerPropertyType type;
    QByteArray data;
    bool isNull;
    QByteArray expectedData;
    QStringList criticalLines;
  } cases[] = {
      {"undefined", T::Undefined, hex("0101"), true, {}, {}},
      {"global, empty: all Inherited", T::BasicGlobalPermissions, {}, false,
       flagsForm(7, kInherited), {}},
      {"global, damaged: all Denied", T::BasicGlobalPermissions, notArgList, false,
       flagsForm(7, kDenied), {argMapFailed}},
      {"public rooms, empty: all Inherited", T::BasicPublicRoomPermissions, {}, false,
       flagsForm(25, kInherited), {}},
      {"public rooms, damaged: all Denied", T::BasicPublicRoomPermissions, notArgList, false,
       flagsForm(25, kDenied), {argMapFailed}},
      {"private rooms, damaged: all Denied", T::BasicPrivateRoomPermissions, notArgList, false,
       flagsForm(25, kDenied), {argMapFailed}},
      {"global, unexpected flag number stays Inherited", T::BasicGlobalPermissions,
       hex("040100 1802000000 0207"), false, flagsForm(7, kInherited),
       {"Unexpected intValue: 7"}},
      {"tokens, damaged", T::WebApiAccessTokens, notArgList, false, {}, {"Wrong args"}},
      {"web client, kept", T::WebClientOptions, webClient.toByteArray(), false,
       webClient.toByteArray(), {}},
      {"web client, extra item dropped", T::WebClientOptions,
       webClient.toByteArray() + hex("0101"), false, webClient.toByteArray(), {}},
      {"web client, damaged", T::WebClientOptions, notArgList, false, {}, {cannotParse}},
      {"directory, damaged", T::DirectoryServerOptions, notArgList, false, {}, {cannotParse}},
      {"certificate, damaged", T::SelfSignedSslCertificateOptions, notArgList, false, {},
       {cannotParse}},
      {"smtp, damaged", T::SmtpServerOptions, notArgList, false,
       SmtpServerOptions().toByteArray(), {cannotParse}},
      {"self-registration, damaged", T::UserSelfRegistrationOptions, notArgList, false,
       UserSelfRegistrationOptions().toByteArray(), {cannotParse}},
      {"push, older form", T::ServerPushNotificationOptions, hex("0100"), false,
       ServerPushNotificationOptions(false, false, false, false, {}, {}).toByteArray(), {}},
      {"push, damaged", T::ServerPushNotificationOptions, notArgList, false,
       ServerPushNotificationOptions().toByteArray(), {cannotParse}},
      {"server id kept", T::ServerId, hex("00ff"), false, hex("00ff"), {}},
      {"server id kept even when no ArgList", T::ServerId, notArgList, false, notArgList, {}},
      {"type without a payload", ServerPropertyType(static_cast<T::Value>(5)), hex("0101"), true,
       {}, {"Unexpected m_value: \"5\"", "Unhandled: \"5\""}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture capture;
    const ServerProperty property = ServerProperty::fromTypeAndData(c.type, c.data);
    EXPECT_EQ(capture.texts(QtCriticalMsg), c.criticalLines);
    EXPECT_EQ(property.isNull(), c.isNull);
    EXPECT_EQ(property.type(), c.isNull ? T::Undefined : c.type);
    EXPECT_EQ(property.data().toHex(), c.expectedData.toHex());
  }
  EXPECT_EQ(ServerProperty::fromTypeAndData(T::ServerId, hex("00ff")).toString().toStdString(),
            "ServerProperty[m_type=ServerId, toServerId()=00ff]");
}

TEST(ServerPropertyTest, BasicPermissionViewsNeverGiveInherited) {
  LogCapture capture;
  // Empty bytes grant everything; damaged bytes grant nothing.
  const ServerProperty emptyGlobal = ServerProperty::fromTypeAndData(T::BasicGlobalPermissions, {});
  EXPECT_EQ(emptyGlobal.toBasicGlobalPermissions(), GlobalPermissions::allGranted());
  const ServerProperty damagedGlobal =
      ServerProperty::fromTypeAndData(T::BasicGlobalPermissions, hex("ff"));
  EXPECT_EQ(damagedGlobal.toBasicGlobalPermissions(), GlobalPermissions::allDenied());
  // A new spell, so that the second line of the same kind is logged too.
  QStringList lines = capture.texts(QtCriticalMsg);
  capture.clear();
  const ServerProperty damagedRooms =
      ServerProperty::fromTypeAndData(T::BasicPrivateRoomPermissions, hex("ff"));
  EXPECT_EQ(damagedRooms.toBasicPrivateRoomPermissions(), RoomPermissions::allDenied());
  const ServerProperty emptyRooms =
      ServerProperty::fromTypeAndData(T::BasicPublicRoomPermissions, {});
  EXPECT_EQ(emptyRooms.toBasicPublicRoomPermissions(), RoomPermissions::allGranted());
  lines += capture.texts(QtCriticalMsg);
  EXPECT_EQ(lines, QStringList({"ArgMap::fromByteArray failed", "ArgMap::fromByteArray failed"}));
  capture.clear();

  // Damaged bytes that reach a view without passing fromTypeAndData grant nothing either.
  EXPECT_EQ(ServerProperty(T::BasicGlobalPermissions, hex("ff")).toBasicGlobalPermissions(),
            GlobalPermissions::allDenied());
  qsizetype lineCount = capture.texts(QtCriticalMsg).size();
  capture.clear();
  EXPECT_EQ(ServerProperty(T::BasicPublicRoomPermissions, hex("ff")).toBasicPublicRoomPermissions(),
            RoomPermissions::allDenied());
  lineCount += capture.texts(QtCriticalMsg).size();
  EXPECT_EQ(lineCount, 2);
  capture.clear();

  // Stored Denied and Granted stay; Inherited becomes Granted.
  GlobalPermissions mixed;
  mixed.m_canCreatePublicRoom = PermissionState::Denied;
  mixed.m_canChangePassword = PermissionState::Granted;
  GlobalPermissions expected = GlobalPermissions::allGranted();
  expected.m_canCreatePublicRoom = PermissionState::Denied;
  EXPECT_EQ(ServerProperty::fromBasicGlobalPermissions(mixed).toBasicGlobalPermissions(),
            expected);
  RoomPermissions roomMixed;
  roomMixed.m_canShareScreen = PermissionState::Denied;
  RoomPermissions roomExpected = RoomPermissions::allGranted();
  roomExpected.m_canShareScreen = PermissionState::Denied;
  EXPECT_EQ(ServerProperty::fromBasicPrivateRoomPermissions(roomMixed)
                .toBasicPrivateRoomPermissions(),
            roomExpected);

  // A null property, or one of another type, gives every flag Granted.
  EXPECT_EQ(ServerProperty().toBasicGlobalPermissions(), GlobalPermissions::allGranted());
  EXPECT_EQ(ServerProperty().toBasicPublicRoomPermissions(), RoomPermissions::allGranted());
  EXPECT_EQ(ServerProperty::fromBasicPublicRoomPermissions(RoomPermissions::allDenied())
                .toBasicPrivateRoomPermissions(),
            RoomPermissions::allGranted());
  EXPECT_TRUE(capture.isEmpty());
}

TEST(ServerPropertyTest, FactoriesAndViewsMatchTheirTypes) {
  const SmtpServerOptions smtp(QStringLiteral("smtp.example.org"), 587, QStringLiteral("u"),
                               QStringLiteral("p"), QStringLiteral("a@example.org"), QString(),
                               false, false);
  WebApiAccessTokens tokens;
  tokens.insert(WebApiAccessToken(4, -1, hex("0a0b")));
  const SelfSignedSslCertificateOptions certificate("cert", "key");

  struct Case {
    const char *name;
    ServerProperty property;
    ServerPropertyType type;
    QByteArray data;
  } cases[] = {
      {"global", ServerProperty::fromBasicGlobalPermissions(GlobalPermissions::allDenied()),
       T::BasicGlobalPermissions, GlobalPermissions::allDenied().toByteArray()},
      {"tokens", ServerProperty::fromWebApiAccessTokens(tokens), T::WebApiAccessTokens,
       tokens.toByteArray()},
      {"public", ServerProperty::fromBasicPublicRoomPermissions(RoomPermissions()),
       T::BasicPublicRoomPermissions, RoomPermissions().toByteArray()},
      {"private", ServerProperty::fromBasicPrivateRoomPermissions(RoomPermissions()),
       T::BasicPrivateRoomPermissions, RoomPermissions().toByteArray()},
      {"push",
       ServerProperty::fromServerPushNotificationOptions(
           ServerPushNotificationOptions::defaultOptions()),
       T::ServerPushNotificationOptions,
       ServerPushNotificationOptions::defaultOptions().toByteArray()},
      {"directory",
       ServerProperty::fromDirectoryServerOptions(DirectoryServerOptions::defaultOptions()),
       T::DirectoryServerOptions, DirectoryServerOptions::defaultOptions().toByteArray()},
      {"smtp", ServerProperty::fromSmtpServerOptions(smtp), T::SmtpServerOptions,
       smtp.toByteArray()},
      {"self-registration",
       ServerProperty::fromUserSelfRegistrationOptions(UserSelfRegistrationOptions(true, false)),
       T::UserSelfRegistrationOptions, UserSelfRegistrationOptions(true, false).toByteArray()},
      {"server id", ServerProperty::fromServerId(hex("0001")), T::ServerId, hex("0001")},
      {"certificate", ServerProperty::fromSelfSignedSslCertificateOptions(certificate),
       T::SelfSignedSslCertificateOptions, certificate.toByteArray()},
      {"web client", ServerProperty::fromWebClientOptions(WebClientOptions()),
       T::WebClientOptions, QByteArray()},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(c.property.isNull());
    EXPECT_EQ(c.property.type(), c.type);
    EXPECT_EQ(c.property.data(), c.data);
  }

  LogCapture capture;
  EXPECT_TRUE(cases[1].property.toWebApiAccessTokens() == tokens);
  EXPECT_TRUE(cases[4].property.toServerPushNotificationOptions() ==
              ServerPushNotificationOptions::defaultOptions());
  EXPECT_TRUE(cases[5].property.toDirectoryServerOptions() ==
              DirectoryServerOptions::defaultOptions());
  EXPECT_TRUE(cases[6].property.toSmtpServerOptions() == smtp);
  EXPECT_TRUE(cases[7].property.toUserSelfRegistrationOptions() ==
              UserSelfRegistrationOptions(true, false));
  EXPECT_EQ(cases[8].property.toServerId(), hex("0001"));
  EXPECT_TRUE(cases[9].property.toSelfSignedSslCertificateOptions() == certificate);
  EXPECT_TRUE(cases[10].property.toWebClientOptions().isNull());

  // A view of another type gives the payload's null value without reading the bytes.
  const ServerProperty webClient =
      ServerProperty::fromWebClientOptions(WebClientOptions(true, true));
  EXPECT_TRUE(webClient.toSmtpServerOptions().isNull());
  EXPECT_TRUE(webClient.toServerPushNotificationOptions().isNull());
  EXPECT_TRUE(webClient.toDirectoryServerOptions().isNull());
  EXPECT_TRUE(webClient.toUserSelfRegistrationOptions().isNull());
  EXPECT_TRUE(webClient.toSelfSignedSslCertificateOptions().isNull());
  EXPECT_TRUE(webClient.toWebApiAccessTokens().userIdToTokenMap().isEmpty());
  EXPECT_EQ(webClient.toServerId(), QByteArray());
  EXPECT_TRUE(ServerProperty().toWebClientOptions().isNull());
  EXPECT_TRUE(capture.isEmpty());
}

TEST(ServerPropertyTest, EqualityComparesNullFlagTypeAndBytes) {
  EXPECT_TRUE(ServerProperty::fromServerId(hex("01")) == ServerProperty(T::ServerId, hex("01")));
  EXPECT_FALSE(ServerProperty::fromServerId(hex("01")) == ServerProperty::fromServerId(hex("02")));
  EXPECT_FALSE(ServerProperty(T::WebClientOptions, {}) == ServerProperty(T::ServerId, {}));
  // Same type and bytes, only the null flag differs.
  EXPECT_FALSE(ServerProperty(T::Undefined, {}) == ServerProperty());
  EXPECT_TRUE(ServerProperty() == ServerProperty());
}

TEST(ServerPropertyTest, TextForms) {
  LogCapture capture;
  struct Case {
    const char *name;
    ServerProperty property;
    QString text;
  } cases[] = {
      {"server id", ServerProperty::fromServerId(hex("00ff")),
       "ServerProperty[m_type=ServerId, toServerId()=00ff]"},
      {"null", ServerProperty(), "ServerProperty[Null]"},
      {"undefined, not null", ServerProperty(T::Undefined, hex("0102")),
       "ServerProperty[m_type=Undefined, m_type.name()=Undefined, m_data.size()=2]"},
      {"web client", ServerProperty::fromWebClientOptions(WebClientOptions(true, false)),
       "ServerProperty[m_type=WebClientOptions, toWebClientOptions()=WebClientOptions["
       "m_isWebApiEnabled=true, m_isWebClientEnabled=false]]"},
      {"tokens", ServerProperty::fromWebApiAccessTokens(WebApiAccessTokens()),
       "ServerProperty[m_type=WebApiAccessTokens, "
       "toWebApiAccessTokens()=WebApiAccessTokens[m_userIdToTokenMap.size()=0]]"},
      {"global permissions show the resolved value",
       ServerProperty::fromBasicGlobalPermissions(GlobalPermissions()),
       "ServerProperty[m_type=BasicGlobalPermissions, toBasicGlobalPermissions()=" +
           GlobalPermissions::allGranted().toString() + "]"},
      {"certificate", ServerProperty::fromSelfSignedSslCertificateOptions(
                          SelfSignedSslCertificateOptions()),
       "ServerProperty[m_type=SelfSignedSslCertificateOptions, "
       "toSelfSignedSslCertificateOptions()=SelfSignedSslCertificateOptions[Null]]"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.property.toString().toStdString(), c.text.toStdString());
  }
  EXPECT_TRUE(capture.isEmpty());
}

}  // namespace
