/*
 * Turns a changed server property into the matching client event and picks the receivers by the
 * type of the property. handle sends permission sets to the connections of all user sessions, and
 * option sets through sendToAdmins, with passwords left out. Push notification options take a path
 * of their own, which compares old and new values because administrators and Android clients need
 * different parts of them.
 */
#include "ServerPropertyChangedEngineEventHandler.h"

#include "Engine.h"
#include "MorvekServer.h"
#include "ServerPropertyChangedEngineEvent.h"
#include "ServerPropertyEngine.h"
#include "TcpConnectionLookUps.h"
#include "TcpConnectionPool.h"
#include "UserEngine.h"
#include "UserSession.h"
#include "UserSessionPool.h"
#include "permissions/basic_global/BasicGlobalPermissionsChangedEvent.h"
#include "permissions/private_room/BasicPrivateRoomPermissionsChangedEvent.h"
#include "permissions/public_room/BasicPublicRoomPermissionsChangedEvent.h"
#include "push_notifications/FirebaseOptionsChangedEvent.h"
#include "server_property/directory_server_options/DirectoryServerOptionsChangedEvent.h"
#include "server_property/server_push_notification_options/ServerPushNotificationOptionsChangedEvent.h"
#include "server_property/smtp_server_options/SmtpServerOptionsChangedEvent.h"
#include "server_property/web_client_options/WebClientOptionsChangedEvent.h"

using namespace client_server_protocol;

ServerPropertyChangedEngineEventHandler::ServerPropertyChangedEngineEventHandler(
    MorvekServer *server, QObject *parent)
    : QObject(parent), m_server(server) {}

void ServerPropertyChangedEngineEventHandler::handle(const ServerPropertyChangedEngineEvent &event) {
  // The permissions, directory and push cases read the current value from the engine, so they send
  // what holds at the time of handling; the SMTP and web client cases send the value carried by
  // the event.
  ServerPropertyEngine *properties = m_server->engine()->serverPropertyEngine();
  switch (event.serverProperty().type().value()) {
    case ServerPropertyType::BasicGlobalPermissions:
      tcpConnectionsOfAllUserSessions(m_server).sendToClients(
          BasicGlobalPermissionsChangedEvent(properties->basicGlobalPermissions()));
      break;
    case ServerPropertyType::BasicPublicRoomPermissions:
      tcpConnectionsOfAllUserSessions(m_server).sendToClients(
          BasicPublicRoomPermissionsChangedEvent(properties->basicPublicRoomPermissions()));
      break;
    case ServerPropertyType::BasicPrivateRoomPermissions:
      tcpConnectionsOfAllUserSessions(m_server).sendToClients(
          BasicPrivateRoomPermissionsChangedEvent(properties->basicPrivateRoomPermissions()));
      break;
    case ServerPropertyType::ServerPushNotificationOptions:
      handleServerPushNotificationOptions(event);
      break;
    case ServerPropertyType::DirectoryServerOptions: {
      // Rebuilt field by field so that the empty string can take the place of the secret after
      // adminDn. The arguments go by position, so their order has to follow the constructor's.
      const DirectoryServerOptions o = properties->directoryServerOptions();
      sendToAdmins(DirectoryServerOptionsChangedEvent(DirectoryServerOptions(
          o.isDirectoryServerEnabled(), o.hostPort(), o.isSslEnabled(), o.adminDn(), QString(),
          o.baseDnForUserAuth(), o.attrNameForUserAuth(), o.isUserSyncEnabled(),
          o.userSyncIntervalInMillis(), o.fieldMapping())));
      break;
    }
    case ServerPropertyType::SmtpServerOptions: {
      // The same rebuilding, with the empty string after the user name.
      const SmtpServerOptions o = event.serverProperty().toSmtpServerOptions();
      sendToAdmins(SmtpServerOptionsChangedEvent(SmtpServerOptions(
          o.smtpServerHost(), o.smtpServerPort(), o.userName(), QString(), o.senderEmail(),
          o.senderDisplayName(), o.useSmtpsProtocol(), o.isUnencryptedSmtpConnectionAllowed())));
      break;
    }
    case ServerPropertyType::WebClientOptions:
      sendToAdmins(WebClientOptionsChangedEvent(event.serverProperty().toWebClientOptions()));
      break;
    // Other property types are not announced from here.
    default:
      break;
  }
}

// Makes two separate comparisons: any difference in the options goes to the administrators, while
// only a difference in the Firebase part reaches the Android clients and their sessions.
void ServerPropertyChangedEngineEventHandler::handleServerPushNotificationOptions(
    const ServerPropertyChangedEngineEvent &event) {
  const ServerPushNotificationOptions newOptions =
      m_server->engine()->serverPropertyEngine()->serverPushNotificationOptions();
  const ServerPushNotificationOptions oldOptions =
      event.oldServerProperty().toServerPushNotificationOptions();
  // Compared before the key is blanked, so the blanking cannot influence the result.
  if (!(newOptions == oldOptions)) {
    // The key is removed from a copy; newOptions itself is still needed below for the Firebase
    // part.
    ServerPushNotificationOptions blanked = newOptions;
    ServerPushNotificationOptions::setCustomAndroidPrivateKey(QString(), &blanked);
    sendToAdmins(ServerPushNotificationOptionsChangedEvent(blanked));
  }
  const FirebaseOptions firebaseOptions = newOptions.firebaseOptions();
  // Without this return, a change of some other push option would also delete every Android
  // session that is offline at the moment.
  if (firebaseOptions == oldOptions.firebaseOptions()) {
    return;
  }
  tcpConnectionsByClientType(m_server, ClientType::Android)
      .sendToClients(FirebaseOptionsChangedEvent(firebaseOptions));
  // Their device tokens belong to the previous identity; connected clients register again.
  const TcpConnectionPool *connections = m_server->tcpConnectionPool();
  for (UserSession *session :
       m_server->userSessionPool()->userSessionsByClientType(ClientType::Android)) {
    // A session without a connection cannot receive the event just sent, so it is removed instead
    // of keeping its old token. Connected sessions stay.
    if (connections->connectionsByUserSessionId(session->userSessionId()).isEmpty()) {
      // Deletion waits for the event loop, so the session pointers in this loop stay valid until
      // it ends.
      session->deleteLater();
    }
  }
}

void ServerPropertyChangedEngineEventHandler::sendToAdmins(const NetworkMessage &message) {
  // The administrators are looked up at each call, so a change of that role counts from the next
  // message on.
  const FlatSet<qint64> adminIds =
      m_server->engine()->userEngine()->allUsers().usersByIsAdmin(true).userIds();
  tcpConnectionsByUserIds(m_server, adminIds.list()).sendToClients(message);
}
