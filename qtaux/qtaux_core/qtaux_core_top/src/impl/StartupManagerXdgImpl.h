#pragma once

#include <QByteArray>
#include <QString>

namespace qtaux_core_top_impl {

// The autostart entry of the running application.
class StartupManagerXdgImpl {
 public:
  // Removes any old entry, then writes one that runs the program's present path.
  static bool registerApplication();
  // Removes the entry; an absent entry is no failure.
  static bool unregisterApplication();

  static QString autostartArgument();
  // The application name, or without one the program's file name (a final ".exe" dropped);
  // worked out on first use.
  static QString entryName();
  static QString entryPath();
  static QByteArray entryText(const QString &programPath, const QString &name);
};

}  // namespace qtaux_core_top_impl
