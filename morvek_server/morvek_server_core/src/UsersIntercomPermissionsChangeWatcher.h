#pragma once

#include <QObject>

class MorvekServer;

// Follows changes of who may use the intercom. Watches nothing yet.
class UsersIntercomPermissionsChangeWatcher : public QObject {
  Q_OBJECT

 public:
  explicit UsersIntercomPermissionsChangeWatcher(MorvekServer *server);
};
