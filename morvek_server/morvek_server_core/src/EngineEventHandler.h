#pragma once

#include <QObject>

class MorvekServer;

// Turns engine events into client events. Handles nothing yet.
class EngineEventHandler : public QObject {
  Q_OBJECT

 public:
  explicit EngineEventHandler(MorvekServer *server);
};
