/*
 * Pairs a server property's type with its payload as raw bytes, and converts between those bytes
 * and the typed option classes. Bytes from outside enter through fromTypeAndData, which decodes
 * and encodes them again; typed values enter through the from... factories. The to... getters
 * check the type and decode the payload on each call, giving a default for a property of another
 * type. The three permission getters also resolve the stored flags over a full grant. Copies share
 * one data block that is not changed after construction.
 */
#include "ServerProperty.h"

#include <QDebug>
#include <QSharedData>

#include "GlobalPermissionsLayers.h"
#include "RoomPermissionsLayers.h"
#include "StringUtil.h"
#include "ToStringBuilder.h"

class ServerPropertyData : public QSharedData {
 public:
  // A null property also has type Undefined and no data. The getters without a null check rely on
  // that type.
  bool m_isNull = true;
  ServerPropertyType m_type{ServerPropertyType::Undefined};
  QByteArray m_data;
};

namespace {

// The block behind default-constructed properties, created on first use and then shared.
const QSharedDataPointer<ServerPropertyData> &nullServerPropertyData() {
  static const QSharedDataPointer<ServerPropertyData> data(new ServerPropertyData);
  return data;
}

// Damaged basic permissions grant nothing: the reader has logged, and every flag is Denied.
GlobalPermissions storedGlobalPermissions(const QByteArray &bytes) {
  GlobalPermissions permissions;
  if (!GlobalPermissions::fromByteArray(bytes, &permissions)) {
    return GlobalPermissions::allDenied();
  }
  return permissions;
}

// Room counterpart of storedGlobalPermissions: if reading fails, whatever it left in permissions
// is dropped and the result is all Denied.
RoomPermissions storedRoomPermissions(const QByteArray &bytes) {
  RoomPermissions permissions;
  if (!RoomPermissions::fromByteArray(bytes, &permissions)) {
    return RoomPermissions::allDenied();
  }
  return permissions;
}

GlobalPermissions overAllGranted(const GlobalPermissions &stored) {
  GlobalPermissionsLayers layers;
  layers.add(GlobalPermissions::allGranted());
  layers.add(stored);
  return layers.resolve();
}

// The full grant goes in first as the bottom layer. A stored Denied stays Denied, while a stored
// Inherited resolves to Granted. Both layers are added as not restricting, since a restricting one
// may not grant.
RoomPermissions overAllGranted(const RoomPermissions &stored) {
  RoomPermissionsLayers layers;
  layers.add(RoomPermissions::allGranted(), false);
  layers.add(stored, false);
  return layers.resolve();
}

}  // namespace

ServerProperty::ServerProperty() : d(nullServerPropertyData()) {}

ServerProperty::ServerProperty(ServerPropertyType type, const QByteArray &data)
    : d(new ServerPropertyData) {
  // Nothing checks here that the bytes suit the type. fromTypeAndData and the factories are what
  // keep the two matched.
  d->m_isNull = false;
  d->m_type = type;
  d->m_data = data;
}

ServerProperty::ServerProperty(const ServerProperty &other) = default;
// The source is left without a block, so reading it before a new assignment would dereference a
// null pointer.
ServerProperty::ServerProperty(ServerProperty &&other) noexcept = default;
ServerProperty &ServerProperty::operator=(const ServerProperty &other) = default;
ServerProperty &ServerProperty::operator=(ServerProperty &&other) noexcept = default;
ServerProperty::~ServerProperty() = default;

// For the types other than Undefined and ServerId, the payload is decoded by its class and encoded
// again, so data() holds what that class writes and not the bytes passed in. Damaged input is thus
// replaced at this point: unreadable certificate bytes, for example, become empty bytes.
ServerProperty ServerProperty::fromTypeAndData(ServerPropertyType type, const QByteArray &data) {
  using T = ServerPropertyType;
  switch (type.value()) {
    case T::Undefined:
      // The data is dropped, because a null property carries none.
      return ServerProperty();
    case T::BasicGlobalPermissions:
      // Unreadable bytes are replaced by the encoding of an all-denied set, so the denial becomes
      // part of the property itself.
      return ServerProperty(type, storedGlobalPermissions(data).toByteArray());
    case T::WebApiAccessTokens:
      return ServerProperty(type, WebApiAccessTokens::valueFromByteArray(data).toByteArray());
    // Both types share one payload format and differ in the type tag alone.
    case T::BasicPublicRoomPermissions:
    case T::BasicPrivateRoomPermissions:
      return ServerProperty(type, storedRoomPermissions(data).toByteArray());
    case T::ServerPushNotificationOptions:
      return ServerProperty(type, ServerPushNotificationOptions::fromByteArray(data).toByteArray());
    case T::DirectoryServerOptions:
      return ServerProperty(type, DirectoryServerOptions::fromByteArray(data).toByteArray());
    case T::SmtpServerOptions:
      return ServerProperty(type, SmtpServerOptions::fromByteArray(data).toByteArray());
    case T::UserSelfRegistrationOptions:
      return ServerProperty(type, UserSelfRegistrationOptions::fromByteArray(data).toByteArray());
    case T::ServerId:
      // The id has no inner format, so its bytes are kept exactly as given.
      return ServerProperty(type, data);
    case T::SelfSignedSslCertificateOptions:
      // Even when the options come out null and encode to empty bytes, the property itself is not
      // null and keeps its type.
      return ServerProperty(type,
                            SelfSignedSslCertificateOptions::fromByteArray(data).toByteArray());
    case T::WebClientOptions:
      return ServerProperty(type, WebClientOptions::fromByteArray(data).toByteArray());
  }
  // The switch has no default label, so a compiler can warn when a new enumerator lacks a case. A
  // value that still gets here is logged and becomes a null property.
  qCritical() << "Unhandled:" << type.name();
  return ServerProperty();
}

// This and the factories below set the tag together with the bytes. The matching getter needs
// exactly that tag, so a wrong one here would make it return its default.
ServerProperty ServerProperty::fromBasicGlobalPermissions(const GlobalPermissions &permissions) {
  return ServerProperty(ServerPropertyType::BasicGlobalPermissions, permissions.toByteArray());
}

ServerProperty ServerProperty::fromWebApiAccessTokens(const WebApiAccessTokens &tokens) {
  return ServerProperty(ServerPropertyType::WebApiAccessTokens, tokens.toByteArray());
}

ServerProperty ServerProperty::fromBasicPublicRoomPermissions(
    const RoomPermissions &permissions) {
  return ServerProperty(ServerPropertyType::BasicPublicRoomPermissions,
                        permissions.toByteArray());
}

ServerProperty ServerProperty::fromBasicPrivateRoomPermissions(
    const RoomPermissions &permissions) {
  return ServerProperty(ServerPropertyType::BasicPrivateRoomPermissions,
                        permissions.toByteArray());
}

ServerProperty ServerProperty::fromServerPushNotificationOptions(
    const ServerPushNotificationOptions &options) {
  return ServerProperty(ServerPropertyType::ServerPushNotificationOptions,
                        options.toByteArray());
}

ServerProperty ServerProperty::fromDirectoryServerOptions(const DirectoryServerOptions &options) {
  return ServerProperty(ServerPropertyType::DirectoryServerOptions, options.toByteArray());
}

ServerProperty ServerProperty::fromSmtpServerOptions(const SmtpServerOptions &options) {
  return ServerProperty(ServerPropertyType::SmtpServerOptions, options.toByteArray());
}

ServerProperty ServerProperty::fromUserSelfRegistrationOptions(
    const UserSelfRegistrationOptions &options) {
  return ServerProperty(ServerPropertyType::UserSelfRegistrationOptions, options.toByteArray());
}

ServerProperty ServerProperty::fromServerId(const QByteArray &serverId) {
  return ServerProperty(ServerPropertyType::ServerId, serverId);
}

// Null options give a non-null property with an empty payload, which
// toSelfSignedSslCertificateOptions reads back as null.
ServerProperty ServerProperty::fromSelfSignedSslCertificateOptions(
    const SelfSignedSslCertificateOptions &options) {
  return ServerProperty(ServerPropertyType::SelfSignedSslCertificateOptions,
                        options.toByteArray());
}

ServerProperty ServerProperty::fromWebClientOptions(const WebClientOptions &options) {
  return ServerProperty(ServerPropertyType::WebClientOptions, options.toByteArray());
}

GlobalPermissions ServerProperty::toBasicGlobalPermissions() const {
  // An absent property restricts nothing, which differs from a damaged one, where each flag is
  // Denied.
  if (d->m_isNull) {
    return GlobalPermissions::allGranted();
  }
  GlobalPermissions stored;
  if (d->m_type == ServerPropertyType::BasicGlobalPermissions) {
    stored = storedGlobalPermissions(d->m_data);
  }
  return overAllGranted(stored);
}

// There are three outcomes. A null property grants everything. One of another type does too, since
// the default set is all Inherited and resolves to Granted. One of this type gives its stored
// flags, with Inherited turned into Granted.
RoomPermissions ServerProperty::toBasicPublicRoomPermissions() const {
  if (d->m_isNull) {
    return RoomPermissions::allGranted();
  }
  RoomPermissions stored;
  if (d->m_type == ServerPropertyType::BasicPublicRoomPermissions) {
    // If the bytes are unreadable this is all Denied, and it lies above the full grant, so the
    // result stays Denied.
    stored = storedRoomPermissions(d->m_data);
  }
  return overAllGranted(stored);
}

RoomPermissions ServerProperty::toBasicPrivateRoomPermissions() const {
  if (d->m_isNull) {
    return RoomPermissions::allGranted();
  }
  RoomPermissions stored;
  // The public and private tags are not interchangeable: a public property asked for private
  // permissions is treated as another type, and its stored flags are ignored.
  if (d->m_type == ServerPropertyType::BasicPrivateRoomPermissions) {
    stored = storedRoomPermissions(d->m_data);
  }
  return overAllGranted(stored);
}

WebApiAccessTokens ServerProperty::toWebApiAccessTokens() const {
  // Needs no null check, because a null property has type Undefined and so takes this branch. The
  // option getters below work the same way.
  if (d->m_type != ServerPropertyType::WebApiAccessTokens) {
    return WebApiAccessTokens();
  }
  return WebApiAccessTokens::valueFromByteArray(d->m_data);
}

// Nothing is cached, so a caller that needs several fields should keep the returned object.
ServerPushNotificationOptions ServerProperty::toServerPushNotificationOptions() const {
  if (d->m_type != ServerPropertyType::ServerPushNotificationOptions) {
    return ServerPushNotificationOptions();
  }
  return ServerPushNotificationOptions::fromByteArray(d->m_data);
}

DirectoryServerOptions ServerProperty::toDirectoryServerOptions() const {
  if (d->m_type != ServerPropertyType::DirectoryServerOptions) {
    return DirectoryServerOptions();
  }
  return DirectoryServerOptions::fromByteArray(d->m_data);
}

SmtpServerOptions ServerProperty::toSmtpServerOptions() const {
  if (d->m_type != ServerPropertyType::SmtpServerOptions) {
    return SmtpServerOptions();
  }
  return SmtpServerOptions::fromByteArray(d->m_data);
}

UserSelfRegistrationOptions ServerProperty::toUserSelfRegistrationOptions() const {
  if (d->m_type != ServerPropertyType::UserSelfRegistrationOptions) {
    return UserSelfRegistrationOptions();
  }
  return UserSelfRegistrationOptions::fromByteArray(d->m_data);
}

QByteArray ServerProperty::toServerId() const {
  if (d->m_type != ServerPropertyType::ServerId) {
    // A property of another type and a stored empty id look the same to the caller; type() tells
    // them apart.
    return QByteArray();
  }
  return d->m_data;
}

// The result is null for another type, for an empty payload and for an unreadable one. In the last
// case fromByteArray also logs the error.
SelfSignedSslCertificateOptions ServerProperty::toSelfSignedSslCertificateOptions() const {
  if (d->m_type != ServerPropertyType::SelfSignedSslCertificateOptions) {
    return SelfSignedSslCertificateOptions();
  }
  return SelfSignedSslCertificateOptions::fromByteArray(d->m_data);
}

WebClientOptions ServerProperty::toWebClientOptions() const {
  if (d->m_type != ServerPropertyType::WebClientOptions) {
    return WebClientOptions();
  }
  return WebClientOptions::fromByteArray(d->m_data);
}

bool ServerProperty::isNull() const { return d->m_isNull; }
ServerPropertyType ServerProperty::type() const { return d->m_type; }
// The reference points into the shared block, so it must not outlive the property it came from.
const QByteArray &ServerProperty::data() const { return d->m_data; }

bool ServerProperty::operator==(const ServerProperty &other) const {
  // Payloads are compared as bytes and not as decoded values. Two encodings of the same options
  // would count as different, which is one reason to build properties through fromTypeAndData or
  // the factories.
  return d == other.d || (d->m_isNull == other.d->m_isNull && d->m_type == other.d->m_type &&
                          d->m_data == other.d->m_data);
}

// Prints the payload in decoded form through the getter that matches the type, so printing a
// damaged payload can also write a log line.
QString ServerProperty::toString() const {
  using T = ServerPropertyType;
  ToStringBuilder builder(
      StringUtil::shortClassNameFromFullMethodName(QStringLiteral("ServerProperty::toString")));
  builder.addBool(QStringLiteral("m_isNull"), d->m_isNull);
  builder.add(QStringLiteral("m_type"), d->m_type.name());
  switch (d->m_type.value()) {
    case T::BasicGlobalPermissions:
      // Shows the permissions after resolving, not the raw stored flags. The two room permission
      // cases do the same, so an Inherited flag appears there as Granted.
      builder.add(QStringLiteral("toBasicGlobalPermissions().toString()"),
                  toBasicGlobalPermissions().toString());
      break;
    case T::WebApiAccessTokens:
      builder.add(QStringLiteral("toWebApiAccessTokens().toString()"),
                  toWebApiAccessTokens().toString());
      break;
    case T::BasicPublicRoomPermissions:
      builder.add(QStringLiteral("toBasicPublicRoomPermissions().toString()"),
                  toBasicPublicRoomPermissions().toString());
      break;
    case T::BasicPrivateRoomPermissions:
      builder.add(QStringLiteral("toBasicPrivateRoomPermissions().toString()"),
                  toBasicPrivateRoomPermissions().toString());
      break;
    case T::ServerPushNotificationOptions:
      builder.add(QStringLiteral("toServerPushNotificationOptions().toString()"),
                  toServerPushNotificationOptions().toString());
      break;
    case T::DirectoryServerOptions:
      builder.add(QStringLiteral("toDirectoryServerOptions().toString()"),
                  toDirectoryServerOptions().toString());
      break;
    case T::SmtpServerOptions:
      builder.add(QStringLiteral("toSmtpServerOptions().toString()"),
                  toSmtpServerOptions().toString());
      break;
    case T::UserSelfRegistrationOptions:
      builder.add(QStringLiteral("toUserSelfRegistrationOptions().toString()"),
                  toUserSelfRegistrationOptions().toString());
      break;
    case T::ServerId:
      // The id has no class of its own with a toString, so its bytes go to the builder directly.
      builder.addByteArray(QStringLiteral("toServerId()"), toServerId());
      break;
    case T::SelfSignedSslCertificateOptions:
      builder.add(QStringLiteral("toSelfSignedSslCertificateOptions().toString()"),
                  toSelfSignedSslCertificateOptions().toString());
      break;
    case T::WebClientOptions:
      builder.add(QStringLiteral("toWebClientOptions().toString()"),
                  toWebClientOptions().toString());
      break;
    // Null properties land here through type Undefined. The payload is given as a byte count,
    // because there is no class to decode it.
    default:
      builder.add(QStringLiteral("m_type.name()"), d->m_type.name());
      builder.add(QStringLiteral("m_data.size()"), QString::number(d->m_data.size()));
      break;
  }
  return builder.toString();
}
