#pragma once

#include <QObject>

class MorvekServer;
class UserSession;

// The logged-in sessions. Holds none yet; announces UDP key changes of its sessions.
class UserSessionPool : public QObject {
  Q_OBJECT

 public:
  explicit UserSessionPool(MorvekServer *server);

 signals:
  void userSessionUdpCryptKeyChanged(UserSession *session);
};
