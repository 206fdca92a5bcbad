#pragma once

#include <QObject>

class MorvekServer;
class UserSession;

// The logged-in sessions. Holds none yet; announces the changes of its sessions.
class UserSessionPool : public QObject {
  Q_OBJECT

 public:
  explicit UserSessionPool(MorvekServer *server);

 signals:
  void userSessionCreated(UserSession *session);
  void userSessionIsAboutToBeDestroyed(UserSession *session);
  void userSessionUserIntercomSummaryChanged(UserSession *session);
  void userSessionDiagnosticSettingsChanged(UserSession *session);
  void userSessionUdpCryptKeyChanged(UserSession *session);
};
