#pragma once

#include <QString>

// Where the control program finds the server program.
namespace PathUtil {

// Beside the control program when installed, else ../morvek_server_app/morvek_server_app from
// its own directory (the build tree). When neither exists "File not found:" is logged and the
// installed path is returned.
QString morvekServerAppPathName();

// The absolute path of the directory that holds morvekServerAppPathName().
QString serverAppDirPath();

// Tests name a stand-in server program here; an empty path restores the search.
void setMorvekServerAppPathNameForTests(const QString &pathName);

}  // namespace PathUtil
