#pragma once

#include <QApplication>

#include "ApplicationConfig.h"

// The control program's application object: the toolkit's style and fonts, the icon, and the
// log-in autostart entry kept in step with the settings.
class Application : public QApplication {
  Q_OBJECT

 public:
  Application(int &argc, char **argv);
  // Rewrites the autostart entry for the program's present path, or removes it.
  ~Application() override;

 public slots:
  void onConfigUpdated(const ConfigUpdatedEvent &event);
};
