#pragma once

#include <QObject>
#include <QtGlobal>

#include "UserIntercomSummary.h"

class MorvekServer;
class UserSession;

// Merges the intercom summaries of all sessions of a user into the one summary others see, and
// announces it to the users sharing a room with the user whenever a session's summary changes.
// Main thread only.
class IntercomSummaryManager : public QObject {
  Q_OBJECT

 public:
  explicit IntercomSummaryManager(MorvekServer *server);

  // Four empty lists for a user without sessions.
  UserIntercomSummary mergedUserIntercomSummary(qint64 userId) const;

 public slots:
  // Empties the ending session's summary, which announces the user's summary without it.
  void onUserSessionIsAboutToBeDestroyed(UserSession *session);
  void onUserSessionUserIntercomSummaryChanged(UserSession *session);

 private:
  MorvekServer *m_server;
};
