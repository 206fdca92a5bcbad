#pragma once

#include <QObject>

class MorvekServer;

// Keeps restorable sessions across restarts. Keeps nothing yet.
class UserSessionPreserver : public QObject {
  Q_OBJECT

 public:
  explicit UserSessionPreserver(MorvekServer *server);
};
