/*
 * Finds the server program by testing two places on disk, unless a path was set to override the
 * search. Nothing is cached, so each call, also through serverAppDirPath(), searches anew.
 */
#include "PathUtil.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>

namespace PathUtil {

namespace {

// Returned by reference so that the setter can assign to it.
QString &pathNameForTests() {
  static QString pathName;
  return pathName;
}

}  // namespace

QString morvekServerAppPathName() {
  if (!pathNameForTests().isEmpty()) {
    return pathNameForTests();
  }
  const QString baseName = QStringLiteral("morvek_server_app");
  const QString ownDir = QCoreApplication::applicationDirPath();
  const QString installed = ownDir + u'/' + baseName;
  if (QFileInfo(installed).isFile()) {
    return installed;
  }
  // From /build/gui this gives /build/morvek_server_app/morvek_server_app, with the ".." resolved.
  const QString inBuildTree = QDir::cleanPath(ownDir + QStringLiteral("/../") + baseName + u'/' + baseName);
  if (QFileInfo(inBuildTree).isFile()) {
    return inBuildTree;
  }
  qCritical() << "File not found:" << installed;
  return installed;
}

QString serverAppDirPath() { return QFileInfo(morvekServerAppPathName()).absolutePath(); }

void setMorvekServerAppPathNameForTests(const QString &pathName) { pathNameForTests() = pathName; }

}  // namespace PathUtil
