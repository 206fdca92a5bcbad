#pragma once

#include <QString>

#include "ConfigSectionOf.h"

// The control program's general settings, group "general".
class GeneralConfig : public ConfigSectionOf<GeneralConfig> {
 public:
  static const QString kClassName;

  GeneralConfig();

  Opts toOpts() const override;
  void fromOpts(const Opts &opts) override;
  bool hasSameFields(const GeneralConfig &other) const;

  // The program starts when the user logs in, and then starts the server.
  bool m_startAtSystemStartup = false;
  // Started at log-in, the main window stays hidden.
  bool m_startMinimized = false;
  // Closing the main window hides it in the tray.
  bool m_closeToTray = true;
  // Closing to the tray shows its notice.
  bool m_showCloseToTrayNotification = true;
};
