/*
 * Derives directories from the executable's path by text search or by climbing towards the root.
 */
#include "ApplicationDirs.h"

#include <QCoreApplication>

QDir binariesDir() { return binariesDir(QCoreApplication::applicationDirPath()); }

QDir binariesDir(const QString &applicationDirPath) {
  const qsizetype generated = applicationDirPath.indexOf(QLatin1String("/GeneratedFiles/"));
  // "/app/GeneratedFiles/x" gives "/app"; a path that merely ends in "/GeneratedFiles" is not cut.
  return QDir(generated < 0 ? applicationDirPath : applicationDirPath.left(generated));
}

QString devkitRootDir() { return devkitRootDir(QCoreApplication::applicationDirPath()); }

QString devkitRootDir(const QString &applicationDirPath) {
  QDir dir(applicationDirPath);
  do {
    // Tries the step on a copy, because a successful cd would move dir itself.
    if (QDir(dir).cd(QStringLiteral("devkit/cpp/qtaux"))) {
      return dir.absolutePath();
    }
  } while (dir.cdUp());
  return {};
}
