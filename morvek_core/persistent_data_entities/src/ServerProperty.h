#pragma once

#include <QByteArray>
#include <QSharedDataPointer>
#include <QString>

#include "DirectoryServerOptions.h"
#include "GlobalPermissions.h"
#include "RoomPermissions.h"
#include "SelfSignedSslCertificateOptions.h"
#include "ServerPropertyType.h"
#include "ServerPushNotificationOptions.h"
#include "SmtpServerOptions.h"
#include "UserSelfRegistrationOptions.h"
#include "WebApiAccessTokens.h"
#include "WebClientOptions.h"

class ServerPropertyData;

// One server setting as it sits in the SERVER_PROPERTY table: its type and its payload's
// stored form. There is at most one stored property per type.
class ServerProperty {
 public:
  // The null property: type Undefined, empty data.
  ServerProperty();
  // Not null; the data is taken as it stands.
  ServerProperty(ServerPropertyType type, const QByteArray &data);
  ServerProperty(const ServerProperty &other);
  ServerProperty(ServerProperty &&other) noexcept;
  ServerProperty &operator=(const ServerProperty &other);
  ServerProperty &operator=(ServerProperty &&other) noexcept;
  ~ServerProperty();

  // For every row the storage reads: the data passed once through the type's payload, so
  // unreadable bytes become the stored form of the payload's null value (for the basic
  // permissions: every flag Denied, so damaged bytes grant nothing). Undefined gives the null
  // property; a type without a payload logs "Unhandled:" and gives the null property too.
  static ServerProperty fromTypeAndData(ServerPropertyType type, const QByteArray &data);

  static ServerProperty fromBasicGlobalPermissions(const GlobalPermissions &permissions);
  static ServerProperty fromWebApiAccessTokens(const WebApiAccessTokens &tokens);
  static ServerProperty fromBasicPublicRoomPermissions(const RoomPermissions &permissions);
  static ServerProperty fromBasicPrivateRoomPermissions(const RoomPermissions &permissions);
  static ServerProperty fromServerPushNotificationOptions(
      const ServerPushNotificationOptions &options);
  static ServerProperty fromDirectoryServerOptions(const DirectoryServerOptions &options);
  static ServerProperty fromSmtpServerOptions(const SmtpServerOptions &options);
  static ServerProperty fromUserSelfRegistrationOptions(const UserSelfRegistrationOptions &options);
  static ServerProperty fromServerId(const QByteArray &serverId);
  static ServerProperty fromSelfSignedSslCertificateOptions(
      const SelfSignedSslCertificateOptions &options);
  static ServerProperty fromWebClientOptions(const WebClientOptions &options);

  // The basic permission views never give Inherited: a null property gives every flag
  // Granted, and so does every flag the stored value leaves Inherited (also when the property
  // is of another type). Stored bytes that cannot be read give every flag Denied.
  GlobalPermissions toBasicGlobalPermissions() const;
  RoomPermissions toBasicPublicRoomPermissions() const;
  RoomPermissions toBasicPrivateRoomPermissions() const;

  // The payload when the property has the view's type, else the payload's null value (no
  // tokens; empty bytes for the server id).
  WebApiAccessTokens toWebApiAccessTokens() const;
  ServerPushNotificationOptions toServerPushNotificationOptions() const;
  DirectoryServerOptions toDirectoryServerOptions() const;
  SmtpServerOptions toSmtpServerOptions() const;
  UserSelfRegistrationOptions toUserSelfRegistrationOptions() const;
  QByteArray toServerId() const;
  SelfSignedSslCertificateOptions toSelfSignedSslCertificateOptions() const;
  WebClientOptions toWebClientOptions() const;

  bool isNull() const;
  ServerPropertyType type() const;
  const QByteArray &data() const;

  // Null flag, type and data bytes.
  bool operator==(const ServerProperty &other) const;

  // Through the typed view, so secrets in the payload show only as their lengths.
  QString toString() const;

 private:
  QSharedDataPointer<ServerPropertyData> d;
};
