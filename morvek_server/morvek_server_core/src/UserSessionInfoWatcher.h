#pragma once

#include <QObject>

class MorvekServer;

// Tells sessions about changes of other sessions. Watches nothing yet.
class UserSessionInfoWatcher : public QObject {
  Q_OBJECT

 public:
  explicit UserSessionInfoWatcher(MorvekServer *server);
};
