#pragma once

#include <QObject>
#include <QString>
#include <QTcpSocket>
#include <QtGlobal>

#include "AttachmentFileStorageServer.h"
#include "HostPort.h"
#include "MorvekServerArgs.h"
#include "TcpConnection.h"
#include "UserSession.h"
#include "core/NetworkMessage.h"

class Engine;
class IntercomSummaryManager;
class LoginThrottle;
class MorvekServerHealthProbe;
class PresenceStatusManager;
class PushNotificationSender;
class SslCertificateManager;
class TcpConnectionPool;
class TcpListener;
class UdpDatagramProcessor;
class UserSessionPool;

// The hub of the running server: owns the connections, the sessions and their managers, the
// push sender, the health probe, the certificate manager and the listener of the shared port.
// Native messages pass through it to request processing. Main thread only.
class MorvekServer : public QObject, public AttachmentFileStorageServer {
  Q_OBJECT
  Q_INTERFACES(AttachmentFileStorageServer)

 public:
  // Builds every part but does not listen yet.
  MorvekServer(const MorvekServerArgs &args, Engine *engine, QObject *parent);
  ~MorvekServer() override;

  Engine *engine() const override { return m_engine; }
  TcpConnectionPool *tcpConnectionPool() const { return m_tcpConnectionPool; }
  UserSessionPool *userSessionPool() const { return m_userSessionPool; }
  PresenceStatusManager *presenceStatusManager() const { return m_presenceStatusManager; }
  IntercomSummaryManager *intercomSummaryManager() const { return m_intercomSummaryManager; }
  UdpDatagramProcessor *udpDatagramProcessor() const { return m_udpDatagramProcessor; }
  PushNotificationSender *pushNotificationSender() const { return m_pushNotificationSender; }
  MorvekServerHealthProbe *healthProbe() const { return m_healthProbe; }
  SslCertificateManager *sslCertificateManager() const { return m_sslCertificateManager; }
  LoginThrottle *loginThrottle() const { return m_loginThrottle; }
  const MorvekServerArgs &args() const { return m_args; }
  // On the monotonic clock: it only gives the uptime.
  qint64 startTimeInMillis() const { return m_startTimeInMillis; }

  // Of the attachment file storage, which lives under this object.
  QString attachmentsDirectory() const override;
  void sendToRoomMembers(qint64 roomId,
                         const client_server_protocol::NetworkMessage &message) override;

  // The bound address and port of the listener; null before the first restart.
  HostPort listenerEndpoint() const;

  // Tests record pushes with a fake: the server takes the sender over and deletes its own.
  void setPushNotificationSender(PushNotificationSender *pushNotificationSender);

 signals:
  void networkMessage(const client_server_protocol::NetworkMessage &networkMessage,
                      TcpConnection *connection);
  // The receiver owns the socket from then on.
  void newHttpConnection(QTcpSocket *tcpSocket);
  void newWebSocketConnection(QTcpSocket *tcpSocket);

 public slots:
  // A new listener on the configured address at first, later on the address and port the old
  // one had bound; the voice relay follows on the same host and port. A failure to listen
  // ends the process with exit code -1.
  void restartTcpUdpListeners();

 private slots:
  void onNetworkMessage(const client_server_protocol::NetworkMessage &networkMessage,
                        TcpConnection *connection);
  void onUserSessionUdpCryptKeyChanged(UserSession *session);

 private:
  MorvekServerArgs m_args;
  qint64 m_startTimeInMillis;
  Engine *m_engine;
  TcpConnectionPool *m_tcpConnectionPool;
  UserSessionPool *m_userSessionPool;
  PresenceStatusManager *m_presenceStatusManager;
  IntercomSummaryManager *m_intercomSummaryManager;
  UdpDatagramProcessor *m_udpDatagramProcessor;
  TcpListener *m_tcpListener;
  PushNotificationSender *m_pushNotificationSender;
  MorvekServerHealthProbe *m_healthProbe;
  SslCertificateManager *m_sslCertificateManager;
  LoginThrottle *m_loginThrottle;
};
