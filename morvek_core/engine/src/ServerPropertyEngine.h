#pragma once

#include <QByteArray>
#include <QObject>

#include "DirectoryServerOptions.h"
#include "GlobalPermissions.h"
#include "RoomPermissions.h"
#include "SelfSignedSslCertificateOptions.h"
#include "ServerPushNotificationOptions.h"
#include "SmtpServerOptions.h"
#include "UserSelfRegistrationOptions.h"
#include "WebApiAccessTokens.h"
#include "WebClientOptions.h"

// The sub-engine of server properties (the server's settings), reached through
// Engine::serverPropertyEngine. Getters read the stored value and fall back to the built-in
// default where none is stored, writing nothing (except serverId). Setters store only a value
// whose stored form differs and then raise ServerPropertyChangedEngineEvent; the values are
// not checked.
class ServerPropertyEngine : public QObject {
 public:
  explicit ServerPropertyEngine(QObject *parent = nullptr);
  ~ServerPropertyEngine() override;

  // The basic permissions never hold Inherited: a flag left Inherited counts as Granted.
  virtual GlobalPermissions basicGlobalPermissions() = 0;
  virtual void setBasicGlobalPermissions(const GlobalPermissions &permissions) = 0;
  virtual RoomPermissions basicPublicRoomPermissions() = 0;
  virtual void setBasicPublicRoomPermissions(const RoomPermissions &permissions) = 0;
  virtual RoomPermissions basicPrivateRoomPermissions() = 0;
  virtual void setBasicPrivateRoomPermissions(const RoomPermissions &permissions) = 0;
  virtual WebApiAccessTokens webApiAccessTokens() = 0;
  virtual void setWebApiAccessTokens(const WebApiAccessTokens &tokens) = 0;
  virtual ServerPushNotificationOptions serverPushNotificationOptions() = 0;
  virtual void setServerPushNotificationOptions(const ServerPushNotificationOptions &options) = 0;
  virtual DirectoryServerOptions directoryServerOptions() = 0;
  virtual void setDirectoryServerOptions(const DirectoryServerOptions &options) = 0;
  virtual SmtpServerOptions smtpServerOptions() = 0;
  virtual void setSmtpServerOptions(const SmtpServerOptions &options) = 0;
  virtual UserSelfRegistrationOptions userSelfRegistrationOptions() = 0;
  virtual void setUserSelfRegistrationOptions(const UserSelfRegistrationOptions &options) = 0;
  // The server's identity: 16 random bytes, made and stored at the first call, the same bytes
  // from then on.
  virtual QByteArray serverId() = 0;
  virtual void setServerId(const QByteArray &serverId) = 0;
  // The null value (no certificate, no key) while none is stored.
  virtual SelfSignedSslCertificateOptions selfSignedSslCertificateOptions() = 0;
  virtual void setSelfSignedSslCertificateOptions(
      const SelfSignedSslCertificateOptions &options) = 0;
  virtual WebClientOptions webClientOptions() = 0;
  virtual void setWebClientOptions(const WebClientOptions &options) = 0;
};
