#pragma once

#include <QObject>

#include "core/NetworkMessage.h"

class MorvekServer;
class ServerPropertyChangedEngineEvent;

// Tells the sessions about changed server settings: the basic permissions to every session,
// the option sets of the administration screens (secrets blanked) to the administrators, a new
// Firebase identity to the Android devices. Main thread only.
class ServerPropertyChangedEngineEventHandler : public QObject {
  Q_OBJECT

 public:
  ServerPropertyChangedEngineEventHandler(MorvekServer *server, QObject *parent);

  void handle(const ServerPropertyChangedEngineEvent &event);
  // By broadcast to the connections of all administrators.
  void sendToAdmins(const client_server_protocol::NetworkMessage &message);

 private:
  void handleServerPushNotificationOptions(const ServerPropertyChangedEngineEvent &event);

  MorvekServer *m_server;
};
