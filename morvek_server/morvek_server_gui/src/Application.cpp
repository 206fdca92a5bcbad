/*
 * The constructor dresses the application and subscribes to settings changes. The autostart entry
 * is then written when an update flips its flag, and once more at destruction whether or not it
 * changed.
 */
#include "Application.h"

#include "Config.h"
#include "FontUtil.h"
#include "GeneralConfig.h"
#include "MStyle.h"
#include "Resources.h"
#include "StartupManager.h"
#include "Version.h"

Application::Application(int &argc, char **argv) : QApplication(argc, argv) {
  setStyle(MStyle::create(style()));
  FontUtil::emojiFont();
  setFont(FontUtil::applicationFont());
  setApplicationVersion(Version(2, 9, 1, 26081516).toString());
  // Only the tray menu's Quit and a close without a tray end the program.
  setQuitOnLastWindowClosed(false);
  setWindowIcon(Resources::global().m_icon);
  // The store can only be created once an application object exists, which the base constructor
  // has ensured by now.
  connect(Config::global(), &ApplicationConfig::configUpdated, this, &Application::onConfigUpdated);
}

// The settings store is a child of this object, so it is still alive here; the base destructor
// deletes it later.
Application::~Application() {
  StartupManager::setStartAtSystemStartup(
      GeneralConfig::getFrom(Config::global()->commonConfigSections()).m_startAtSystemStartup);
}

void Application::onConfigUpdated(const ConfigUpdatedEvent &event) {
  const bool current = GeneralConfig::getFrom(event.currentConfigSections()).m_startAtSystemStartup;
  const bool previous = GeneralConfig::getFrom(event.previousConfigSections()).m_startAtSystemStartup;
  if (current != previous) {
    StartupManager::setStartAtSystemStartup(current);
  }
}
