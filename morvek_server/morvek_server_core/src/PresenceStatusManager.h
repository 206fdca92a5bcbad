#pragma once

#include <QObject>

class MorvekServer;

// The presence of the sessions' users. Holds nothing yet.
class PresenceStatusManager : public QObject {
  Q_OBJECT

 public:
  explicit PresenceStatusManager(MorvekServer *server);
};
