#pragma once

#include <QObject>
#include <QtGlobal>

#include "UserIntercomSummary.h"

class MorvekServer;

// The intercom summaries of the sessions. Holds nothing yet.
class IntercomSummaryManager : public QObject {
  Q_OBJECT

 public:
  explicit IntercomSummaryManager(MorvekServer *server);

  // The union of the summaries of all sessions of the user.
  UserIntercomSummary mergedUserIntercomSummary(qint64 userId);

 private:
  MorvekServer *m_server;
};
