// A stored server property: its type from the first byte, its payload after it. A property
// read from the table stores as it reads, and every typed view can be taken.
#include "FuzzSupport.h"
#include "ServerProperty.h"

namespace {

QByteArray withType(ServerPropertyType type, const QByteArray &data) {
  return FuzzInputWriter().byte(quint8(type.toInt())).bytes(data).toByteArray();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  FuzzInput input(data, size);
  const ServerPropertyType type = ServerPropertyType::fromInt(qint8(input.takeByte()));
  const ServerProperty property = ServerProperty::fromTypeAndData(type, input.rest());
  FUZZ_REQUIRE(ServerProperty::fromTypeAndData(type, property.data()) == property);
  static_cast<void>(property.toString());
  static_cast<void>(property.toBasicGlobalPermissions());
  static_cast<void>(property.toBasicPublicRoomPermissions());
  static_cast<void>(property.toBasicPrivateRoomPermissions());
  static_cast<void>(property.toWebApiAccessTokens());
  static_cast<void>(property.toServerPushNotificationOptions());
  static_cast<void>(property.toDirectoryServerOptions());
  static_cast<void>(property.toSmtpServerOptions());
  static_cast<void>(property.toUserSelfRegistrationOptions());
  static_cast<void>(property.toServerId());
  static_cast<void>(property.toSelfSignedSslCertificateOptions());
  static_cast<void>(property.toWebClientOptions());
  return 0;
}

QList<QByteArray> fuzzSeeds() {
  WebApiAccessTokens tokens;
  tokens.insert(WebApiAccessToken(3, -1, QByteArray(32, 't')));
  const QList<ServerProperty> properties{
      ServerProperty::fromBasicGlobalPermissions(GlobalPermissions::allGranted()),
      ServerProperty::fromWebApiAccessTokens(tokens),
      ServerProperty::fromBasicPublicRoomPermissions(RoomPermissions::allGranted()),
      ServerProperty::fromBasicPrivateRoomPermissions(RoomPermissions::allDenied()),
      ServerProperty::fromServerPushNotificationOptions(
          ServerPushNotificationOptions::defaultOptions()),
      ServerProperty::fromDirectoryServerOptions(DirectoryServerOptions::defaultOptions()),
      ServerProperty::fromSmtpServerOptions(SmtpServerOptions::defaultOptions()),
      ServerProperty::fromUserSelfRegistrationOptions(
          UserSelfRegistrationOptions::defaultOptions()),
      ServerProperty::fromServerId(QByteArray("server-id-0123456789")),
      ServerProperty::fromSelfSignedSslCertificateOptions(SelfSignedSslCertificateOptions(
          QByteArray("-----BEGIN CERTIFICATE-----"), QByteArray("-----BEGIN PRIVATE KEY-----"))),
      ServerProperty::fromWebClientOptions(WebClientOptions::defaultOptions()),
  };
  QList<QByteArray> seeds{withType(ServerPropertyType::Undefined, QByteArray())};
  for (const ServerProperty &property : properties) {
    seeds.append(withType(property.type(), property.data()));
  }
  return seeds;
}
