#pragma once

#include <QObject>

class MorvekServer;

// The intercom summaries of the sessions. Holds nothing yet.
class IntercomSummaryManager : public QObject {
  Q_OBJECT

 public:
  explicit IntercomSummaryManager(MorvekServer *server);
};
