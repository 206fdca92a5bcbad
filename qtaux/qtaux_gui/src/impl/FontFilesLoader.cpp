/*
 * Registers the TrueType files of one directory with Qt's font database from memory, warning about
 * a missing directory, an empty one or a refused font.
 */
#include "impl/FontFilesLoader.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QtDebug>

namespace qtaux_gui_impl {

void loadFontFiles(const QString &directory) {
  const QDir dir(directory);
  if (directory.isEmpty() || !dir.exists()) {
    qWarning() << "Font directory not found:" << directory;
    return;
  }
  // Name filters ignore case by default, so "A.TTF" matches too; symbolic links are left out.
  const QFileInfoList entries =
      dir.entryInfoList({QStringLiteral("*.ttf")},
                        QDir::Files | QDir::NoSymLinks | QDir::NoDotAndDotDot, QDir::Unsorted);
  if (entries.isEmpty()) {
    qWarning() << "No *.ttf files found in" << directory;
    return;
  }
  for (const QFileInfo &entry : entries) {
    QFile file(entry.filePath());
    if (!file.open(QIODevice::ReadOnly)) {
      return;
    }
    // A refused font gives -1 and the loop goes on.
    if (QFontDatabase::addApplicationFontFromData(file.readAll()) == -1) {
      qWarning() << "Failed to load font:" << entry.filePath();
    }
  }
}

}  // namespace qtaux_gui_impl
