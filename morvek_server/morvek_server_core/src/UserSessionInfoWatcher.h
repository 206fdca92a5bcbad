#pragma once

#include <QByteArray>
#include <QObject>
#include <QtGlobal>

class MorvekServer;
class TcpConnection;
class UserSession;

// Keeps every client informed about the sessions of its own user: one began, one's connection
// details changed, one ended. Each reaction runs on the next turn of the event loop, so it sees
// the state after the current event. Main thread only.
class UserSessionInfoWatcher : public QObject {
  Q_OBJECT

 public:
  explicit UserSessionInfoWatcher(MorvekServer *server);

 private:
  void onUserSessionCreated(UserSession *session);
  void onUserSessionIdSet(TcpConnection *connection);
  void onUserSessionIsAboutToBeDestroyed(UserSession *session);
  void onLastConnectionForUserSessionIsAboutToBeDestroyed(UserSession *session);
  template <typename Event>
  void sendUserSessionInfoLater(const QByteArray &userSessionId);

  MorvekServer *m_server;
};
