/*
 * Declares typed access to the server-wide settings, as getter and setter pairs that override the
 * abstract interface. The pairs meet in two private methods, one that reads a property by type and
 * one that writes it, so a new setting needs just its conversions and a pair built on those two.
 */
#pragma once

#include <QObject>

#include "EngineEvent.h"
#include "ServerProperty.h"
#include "ServerPropertyEngine.h"

class StorageCache;

namespace engine_impl {

class EngineImpl;

// Keeps no values of its own: every getter reads the storage cache, which keeps the rows.
class ServerPropertyEngineImpl : public ServerPropertyEngine {
  Q_OBJECT

 public:
  ServerPropertyEngineImpl(StorageCache *storage, EngineImpl *engine);
  ~ServerPropertyEngineImpl() override;

  // The getters are not const, as reading goes through the storage cache and serverId() may even
  // write.
  GlobalPermissions basicGlobalPermissions() override;
  void setBasicGlobalPermissions(const GlobalPermissions &permissions) override;
  RoomPermissions basicPublicRoomPermissions() override;
  void setBasicPublicRoomPermissions(const RoomPermissions &permissions) override;
  RoomPermissions basicPrivateRoomPermissions() override;
  void setBasicPrivateRoomPermissions(const RoomPermissions &permissions) override;
  WebApiAccessTokens webApiAccessTokens() override;
  void setWebApiAccessTokens(const WebApiAccessTokens &tokens) override;
  ServerPushNotificationOptions serverPushNotificationOptions() override;
  void setServerPushNotificationOptions(const ServerPushNotificationOptions &options) override;
  DirectoryServerOptions directoryServerOptions() override;
  void setDirectoryServerOptions(const DirectoryServerOptions &options) override;
  SmtpServerOptions smtpServerOptions() override;
  void setSmtpServerOptions(const SmtpServerOptions &options) override;
  UserSelfRegistrationOptions userSelfRegistrationOptions() override;
  void setUserSelfRegistrationOptions(const UserSelfRegistrationOptions &options) override;
  // Not a pure read: the first call without a stored id generates and stores one, which also
  // raises engineEvent.
  QByteArray serverId() override;
  void setServerId(const QByteArray &serverId) override;
  SelfSignedSslCertificateOptions selfSignedSslCertificateOptions() override;
  void setSelfSignedSslCertificateOptions(const SelfSignedSslCertificateOptions &options) override;
  WebClientOptions webClientOptions() override;
  void setWebClientOptions(const WebClientOptions &options) override;

 signals:
  // Emitted after the write, with the new and the previous property; setting an equal value emits
  // nothing.
  void engineEvent(const EngineEvent &event);

 private:
  // The null property when the type was never stored.
  ServerProperty serverPropertyByType(ServerPropertyType type);
  // Writes and raises the event only when the stored bytes (or the null state) differ.
  void setServerProperty(const ServerProperty &serverProperty);

  // Neither pointer is deleted by this class.
  StorageCache *m_storage;
  EngineImpl *m_engine;
};

}  // namespace engine_impl
