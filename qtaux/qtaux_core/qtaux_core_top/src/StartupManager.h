#pragma once

// Starting the application when the user logs in, through an XDG autostart entry (the
// current user's configuration directory, "autostart/<application name>.desktop") that runs the
// program with "--autostart".
namespace StartupManager {

// True when an application object exists and one of its arguments is exactly "--autostart".
bool isLaunchedAtSystemStartup();

// Writes the entry for the running program's present path, or removes it. Failures are logged.
void setStartAtSystemStartup(bool on);

}  // namespace StartupManager
