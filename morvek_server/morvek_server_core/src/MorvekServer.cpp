/*
 * Builds the server's parts in a fixed order, wires their signals together and takes the sessions
 * and connections down first at the end. Construction leaves the port closed;
 * restartTcpUdpListeners() opens it and routes what the listener accepts: data-frame connections
 * into the pool, HTTP and WebSocket ones out through signals. Messages from the pool leave again
 * as this object's own signal. A certificate change runs the same restart, so it must keep working
 * when a listener already exists.
 */
#include "MorvekServer.h"

#include <QDir>
#include <QMetaType>
#include <QSharedPointer>

#include "CanUsersChangePasswordChangeWatcher.h"
#include "DirectoryServerSynchronizer.h"
#include "EngineEventHandler.h"
#include "IntercomSummaryManager.h"
#include "LoginThrottle.h"
#include "MonotonicClock.h"
#include "MorvekServerHealthProbe.h"
#include "PresenceStatusManager.h"
#include "PushNotificationSender.h"
#include "SslCertificateManager.h"
#include "TcpConnectionLookUps.h"
#include "TcpConnectionPool.h"
#include "TcpListener.h"
#include "UdpCryptKeyChangedEvent.h"
#include "UdpDatagramProcessor.h"
#include "UdpDatagramProcessorHandler.h"
#include "UserSession.h"
#include "UserSessionInfoWatcher.h"
#include "UserSessionPool.h"
#include "UserSessionPreserver.h"
#include "UsersIntercomPermissionsChangeWatcher.h"

using client_server_protocol::NetworkMessage;

MorvekServer::MorvekServer(const MorvekServerArgs &args, Engine *engine, QObject *parent)
    : QObject(parent),
      m_args(args),
      m_startTimeInMillis(currentMonotonicMillis()),
      m_engine(engine) {
  m_tcpConnectionPool = new TcpConnectionPool(this);
  m_userSessionPool = new UserSessionPool(this);
  m_presenceStatusManager = new PresenceStatusManager(this);
  m_intercomSummaryManager = new IntercomSummaryManager(this);
  // Neither pointer has an initializer in the class, while listenerEndpoint() and the restart
  // compare m_tcpListener with null.
  m_udpDatagramProcessor = nullptr;
  m_tcpListener = nullptr;
  m_pushNotificationSender = PushNotificationSender::create(engine, this);
  m_healthProbe = new MorvekServerHealthProbe(engine, m_args.m_attachmentsDirPath, this);
  m_sslCertificateManager = new SslCertificateManager(m_args.m_sslArgs, engine, this);
  m_loginThrottle = new LoginThrottle(engine, this);
  qRegisterMetaType<QSharedPointer<NetworkMessage>>();
  // These get only the server and reach its parts through the accessors, so they come after the
  // pools. Until the UDP processor is made below, udpDatagramProcessor() gives them null.
  new UserSessionInfoWatcher(this);
  new UserSessionPreserver(this);
  new EngineEventHandler(this);
  new UsersIntercomPermissionsChangeWatcher(this);
  new CanUsersChangePasswordChangeWatcher(this);
  m_udpDatagramProcessor = new UdpDatagramProcessor(this);
  new UdpDatagramProcessorHandler(m_udpDatagramProcessor, this);
  new DirectoryServerSynchronizer(engine, this);
  // Made only now, so that a change announced while the manager was built restarts nothing.
  connect(m_tcpConnectionPool, &TcpConnectionPool::networkMessage, this,
          &MorvekServer::onNetworkMessage);
  connect(m_userSessionPool, &UserSessionPool::userSessionUdpCryptKeyChanged, this,
          &MorvekServer::onUserSessionUdpCryptKeyChanged);
  connect(m_sslCertificateManager, &SslCertificateManager::changed, this,
          &MorvekServer::restartTcpUdpListeners);
}

MorvekServer::~MorvekServer() {
  // No session may be left to react to the end of its connections.
  delete m_userSessionPool;
  // The remaining children go later, in the QObject destructor; one that asks for the pool by then
  // gets null and not a dangling pointer.
  m_userSessionPool = nullptr;
  delete m_tcpConnectionPool;
  m_tcpConnectionPool = nullptr;
}

// The old sender is deleted before the new one is touched, so the argument must be neither null
// nor the current sender, and a pointer fetched earlier from pushNotificationSender() is dead
// afterwards.
void MorvekServer::setPushNotificationSender(PushNotificationSender *pushNotificationSender) {
  delete m_pushNotificationSender;
  m_pushNotificationSender = pushNotificationSender;
  m_pushNotificationSender->setParent(this);
}

HostPort MorvekServer::listenerEndpoint() const {
  if (m_tcpListener == nullptr) {
    return {};
  }
  return HostPort(m_tcpListener->serverAddress().toString(), m_tcpListener->serverPort());
}

// A relative path is resolved against the working directory at each call, and an empty one gives
// the working directory itself.
QString MorvekServer::attachmentsDirectory() const {
  return QDir(m_args.m_attachmentsDirPath).absolutePath();
}

void MorvekServer::sendToRoomMembers(qint64 roomId, const NetworkMessage &message) {
  tcpConnectionsOfRoomMembers(this, roomId).sendToClients(message);
}

void MorvekServer::restartTcpUdpListeners() {
  HostPort hostPort = m_args.m_listenHostPort;
  if (m_tcpListener != nullptr) {
    // Read before the delete, since the endpoint comes from the live listener. With a configured
    // port of 0 the system picks one, say 50412, and a restart must ask for 50412 again, or
    // clients would lose the server. The old listener then goes before the new one is made, as
    // both want the same port.
    hostPort = listenerEndpoint();
    delete m_tcpListener;
    m_tcpListener = nullptr;
  }
  // Fetched anew on each restart, which is how a changed certificate reaches the listener.
  const SslCertificate certificate = m_sslCertificateManager->sslCertificate();
  m_tcpListener =
      new TcpListener(hostPort, certificate.certificate(), certificate.privateKey(), this);
  // The connections of the old listener went with it, so each new one has to be wired again.
  connect(m_tcpListener, &TcpListener::newDataFrameConnection, m_tcpConnectionPool,
          &TcpConnectionPool::onNewDataFrameConnection);
  connect(m_tcpListener, &TcpListener::newHttpConnection, this,
          &MorvekServer::newHttpConnection);
  connect(m_tcpListener, &TcpListener::newWebSocketConnection, this,
          &MorvekServer::newWebSocketConnection);
  // The port comes from the listener and not from hostPort: on a first start with port 0, hostPort
  // still says 0 while the listener already has its real port.
  m_udpDatagramProcessor->restartUdpListener(
      HostPort(hostPort.host(), m_tcpListener->serverPort()));
}

void MorvekServer::onNetworkMessage(const NetworkMessage &networkMessage,
                                    TcpConnection *connection) {
  // The parameter hides the signal of the same name, hence the explicit this.
  emit this->networkMessage(networkMessage, connection);
}

// Tells the client its session's new key over the first of the session's connections only. A
// session without a connection gets no event, and nothing here sends it later.
void MorvekServer::onUserSessionUdpCryptKeyChanged(UserSession *session) {
  const TcpConnectionList connections =
      m_tcpConnectionPool->connectionsByUserSessionId(session->userSessionId());
  if (connections.isEmpty()) {
    return;
  }
  connections.first()->sendToClient(
      client_server_protocol::UdpCryptKeyChangedEvent(session->udpCryptKey()));
}
