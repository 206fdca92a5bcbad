#pragma once

#include <QFileInfo>
#include <QList>
#include <QString>
#include <QStringList>

// Walks the files and directories below a list of roots, depth first, a directory before its
// contents. A single-pass cursor: a copy starts over from the roots. Links to directories are
// followed, but never into a directory that is already being walked, so a link cycle ends.
class FileTreeIterator {
 public:
  explicit FileTreeIterator(const QStringList &rootPaths);
  FileTreeIterator(const FileTreeIterator &other);
  FileTreeIterator &operator=(const FileTreeIterator &other);

  // The next entry, or an empty QFileInfo once the walk is over.
  QFileInfo next();

 private:
  struct Level {
    QList<QFileInfo> m_entries;
    // Canonical path of the directory listed here; empty for the roots.
    QString m_canonicalDirPath;
  };

  void restart();
  bool isBeingWalked(const QString &canonicalDirPath) const;

  QStringList m_rootPaths;
  QList<Level> m_levels;
};
