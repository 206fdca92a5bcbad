#pragma once

#include <QObject>

class MorvekServer;

// Follows changes of who may change their password. Watches nothing yet.
class CanUsersChangePasswordChangeWatcher : public QObject {
  Q_OBJECT

 public:
  explicit CanUsersChangePasswordChangeWatcher(MorvekServer *server);
};
