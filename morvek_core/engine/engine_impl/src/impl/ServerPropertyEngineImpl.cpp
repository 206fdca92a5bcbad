/*
 * Reads and writes server-wide settings, each stored as one property row under its type. A getter
 * fetches the row and converts it to its typed value, and a setter converts the value back and
 * hands it to one shared write step. That step compares with the stored row first, so a setting
 * that did not change causes neither a write nor an event. Most option getters replace a null
 * property with defaults, and the server id is generated at its first use.
 */
#include "impl/ServerPropertyEngineImpl.h"

#include "EngineImpl.h"
#include "RandomUtil.h"
#include "ServerPropertyChangedEngineEvent.h"
#include "ServerPropertyDao.h"
#include "StorageCache.h"

namespace engine_impl {

namespace {

// Length in bytes of a generated id; ids passed to setServerId are not checked against it.
constexpr int kServerIdSize = 16;

}  // namespace

ServerPropertyEngineImpl::ServerPropertyEngineImpl(StorageCache *storage, EngineImpl *engine)
    : ServerPropertyEngine(engine), m_storage(storage), m_engine(engine) {}

ServerPropertyEngineImpl::~ServerPropertyEngineImpl() = default;

ServerProperty ServerPropertyEngineImpl::serverPropertyByType(ServerPropertyType type) {
  return m_storage->serverPropertyDao()->selectServerPropertyByType(type);
}

// Common end of all setters in this class. The old value has to be read before the write, since
// the event carries both the new and the old property.
void ServerPropertyEngineImpl::setServerProperty(const ServerProperty &serverProperty) {
  const ServerProperty oldServerProperty = serverPropertyByType(serverProperty.type());
  // Without this early return, saving unchanged settings would write the row again and notify
  // receivers for nothing.
  if (oldServerProperty == serverProperty) {
    return;
  }
  m_storage->serverPropertyDao()->insertOrReplaceServerProperty(serverProperty);
  const ServerPropertyChangedEngineEvent event(serverProperty, oldServerProperty);
  emit engineEvent(event);
}

// The permission and token views supply the built-in values for the null property themselves.

GlobalPermissions ServerPropertyEngineImpl::basicGlobalPermissions() {
  return serverPropertyByType(ServerPropertyType::BasicGlobalPermissions)
      .toBasicGlobalPermissions();
}

void ServerPropertyEngineImpl::setBasicGlobalPermissions(const GlobalPermissions &permissions) {
  setServerProperty(ServerProperty::fromBasicGlobalPermissions(permissions));
}

RoomPermissions ServerPropertyEngineImpl::basicPublicRoomPermissions() {
  return serverPropertyByType(ServerPropertyType::BasicPublicRoomPermissions)
      .toBasicPublicRoomPermissions();
}

// Public and private rooms have separate property types, so changing one set leaves the other
// alone and raises its own event.
void ServerPropertyEngineImpl::setBasicPublicRoomPermissions(const RoomPermissions &permissions) {
  setServerProperty(ServerProperty::fromBasicPublicRoomPermissions(permissions));
}

RoomPermissions ServerPropertyEngineImpl::basicPrivateRoomPermissions() {
  return serverPropertyByType(ServerPropertyType::BasicPrivateRoomPermissions)
      .toBasicPrivateRoomPermissions();
}

void ServerPropertyEngineImpl::setBasicPrivateRoomPermissions(
    const RoomPermissions &permissions) {
  setServerProperty(ServerProperty::fromBasicPrivateRoomPermissions(permissions));
}

// The null property is converted too, with no check here, as with the permissions above.
WebApiAccessTokens ServerPropertyEngineImpl::webApiAccessTokens() {
  return serverPropertyByType(ServerPropertyType::WebApiAccessTokens).toWebApiAccessTokens();
}

void ServerPropertyEngineImpl::setWebApiAccessTokens(const WebApiAccessTokens &tokens) {
  setServerProperty(ServerProperty::fromWebApiAccessTokens(tokens));
}

ServerPushNotificationOptions ServerPropertyEngineImpl::serverPushNotificationOptions() {
  // The row is kept in a local so that one read serves both the null check and the conversion.
  const ServerProperty property =
      serverPropertyByType(ServerPropertyType::ServerPushNotificationOptions);
  return property.isNull() ? ServerPushNotificationOptions::defaultOptions()
                           : property.toServerPushNotificationOptions();
}

void ServerPropertyEngineImpl::setServerPushNotificationOptions(
    const ServerPushNotificationOptions &options) {
  setServerProperty(ServerProperty::fromServerPushNotificationOptions(options));
}

DirectoryServerOptions ServerPropertyEngineImpl::directoryServerOptions() {
  const ServerProperty property = serverPropertyByType(ServerPropertyType::DirectoryServerOptions);
  // Defaults are returned but not written back, so the type stays unstored until a setter is
  // called. The first set then counts as a change from the null property, even with values equal
  // to the defaults.
  return property.isNull() ? DirectoryServerOptions::defaultOptions()
                           : property.toDirectoryServerOptions();
}

void ServerPropertyEngineImpl::setDirectoryServerOptions(const DirectoryServerOptions &options) {
  setServerProperty(ServerProperty::fromDirectoryServerOptions(options));
}

SmtpServerOptions ServerPropertyEngineImpl::smtpServerOptions() {
  const ServerProperty property = serverPropertyByType(ServerPropertyType::SmtpServerOptions);
  return property.isNull() ? SmtpServerOptions::defaultOptions()
                           : property.toSmtpServerOptions();
}

void ServerPropertyEngineImpl::setSmtpServerOptions(const SmtpServerOptions &options) {
  setServerProperty(ServerProperty::fromSmtpServerOptions(options));
}

UserSelfRegistrationOptions ServerPropertyEngineImpl::userSelfRegistrationOptions() {
  const ServerProperty property =
      serverPropertyByType(ServerPropertyType::UserSelfRegistrationOptions);
  return property.isNull() ? UserSelfRegistrationOptions::defaultOptions()
                           : property.toUserSelfRegistrationOptions();
}

void ServerPropertyEngineImpl::setUserSelfRegistrationOptions(
    const UserSelfRegistrationOptions &options) {
  setServerProperty(ServerProperty::fromUserSelfRegistrationOptions(options));
}

// A getter that may write: while no id is stored, the call creates one, stores it and raises the
// change event through setServerProperty. Later calls find the stored id and return it unchanged.
QByteArray ServerPropertyEngineImpl::serverId() {
  QByteArray id = serverPropertyByType(ServerPropertyType::ServerId).toServerId();
  // An empty id counts as not yet created.
  if (!id.isEmpty()) {
    return id;
  }
  id = randomBytes(kServerIdSize);
  // Stored before it is returned, as otherwise each call would hand out a different random id.
  setServerProperty(ServerProperty::fromServerId(id));
  return id;
}

// Replaces the id in use without checking its length. An id that reads back empty would be
// replaced by a random one at the next serverId() call.
void ServerPropertyEngineImpl::setServerId(const QByteArray &serverId) {
  setServerProperty(ServerProperty::fromServerId(serverId));
}

SelfSignedSslCertificateOptions ServerPropertyEngineImpl::selfSignedSslCertificateOptions() {
  const ServerProperty property =
      serverPropertyByType(ServerPropertyType::SelfSignedSslCertificateOptions);
  // The fallback is a default-constructed value here, not defaultOptions() as in the other option
  // getters.
  return property.isNull() ? SelfSignedSslCertificateOptions()
                           : property.toSelfSignedSslCertificateOptions();
}

void ServerPropertyEngineImpl::setSelfSignedSslCertificateOptions(
    const SelfSignedSslCertificateOptions &options) {
  setServerProperty(ServerProperty::fromSelfSignedSslCertificateOptions(options));
}

WebClientOptions ServerPropertyEngineImpl::webClientOptions() {
  const ServerProperty property = serverPropertyByType(ServerPropertyType::WebClientOptions);
  return property.isNull() ? WebClientOptions::defaultOptions() : property.toWebClientOptions();
}

void ServerPropertyEngineImpl::setWebClientOptions(const WebClientOptions &options) {
  setServerProperty(ServerProperty::fromWebClientOptions(options));
}

}  // namespace engine_impl
