#pragma once

#include <QObject>

class EngineEvent;
class MorvekServer;
class UdpDatagramProcessor;
class UserSession;

// Keeps the voice relay's picture of the sessions and the room membership in step with the
// main thread: it posts copies of what the relay needs whenever the session pool or a
// membership changes. It keeps nothing itself. Main thread only.
class UdpDatagramProcessorHandler : public QObject {
  Q_OBJECT

 public:
  // Posts the current membership at once. `processor` must live as long as the handler.
  UdpDatagramProcessorHandler(UdpDatagramProcessor *processor, MorvekServer *server);

 private slots:
  void onUserSessionCreated(UserSession *session);
  void onUserSessionIsAboutToBeDestroyed(UserSession *session);
  void onUserSessionUserIntercomSummaryChanged(UserSession *session);
  void onUserSessionDiagnosticSettingsChanged(UserSession *session);
  void onUserSessionUdpCryptKeyChanged(UserSession *session);
  void onEngineEvent(const EngineEvent &event);

 private:
  void postUserToRoomRelations();

  UdpDatagramProcessor *m_processor;
  MorvekServer *m_server;
};
