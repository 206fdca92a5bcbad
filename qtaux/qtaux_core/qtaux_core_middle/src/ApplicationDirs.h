#pragma once

#include <QDir>
#include <QString>

// Directories that matter when the program runs from a build or source tree. The forms
// without an argument start from QCoreApplication::applicationDirPath.

// The executable's directory, cut before the first "/GeneratedFiles/" (case-sensitive), where
// build systems put their per-configuration output.
QDir binariesDir();
QDir binariesDir(const QString &applicationDirPath);

// The absolute path of the nearest of the executable's directory and its ancestors from which
// "devkit/cpp/qtaux" can be entered; empty when there is none.
QString devkitRootDir();
QString devkitRootDir(const QString &applicationDirPath);
