/*
 * Keeps a stack of directory listings in place of recursion. next takes entries from the top
 * listing, pushes a new one for a directory it returns, and pops those that run empty.
 */
#include "FileTreeIterator.h"

#include <QDir>

FileTreeIterator::FileTreeIterator(const QStringList &rootPaths) : m_rootPaths(rootPaths) {
  restart();
}

FileTreeIterator::FileTreeIterator(const FileTreeIterator &other)
    : m_rootPaths(other.m_rootPaths) {
  restart();
}

FileTreeIterator &FileTreeIterator::operator=(const FileTreeIterator &other) {
  if (this != &other) {
    m_rootPaths = other.m_rootPaths;
    restart();
  }
  return *this;
}

void FileTreeIterator::restart() {
  Level roots;
  for (const QString &path : m_rootPaths) {
    roots.m_entries.append(QFileInfo(path));
  }
  m_levels = {roots};
}

// Looks only at directories on the stack, so one reached again after its listing was popped is
// walked again.
bool FileTreeIterator::isBeingWalked(const QString &canonicalDirPath) const {
  for (const Level &level : m_levels) {
    if (level.m_canonicalDirPath == canonicalDirPath) {
      return true;
    }
  }
  return false;
}

QFileInfo FileTreeIterator::next() {
  while (!m_levels.isEmpty()) {
    Level &top = m_levels.last();
    if (top.m_entries.isEmpty()) {
      m_levels.removeLast();
      continue;
    }
    QFileInfo entry = top.m_entries.takeFirst();
    // The listing may be old by now; an entry that has vanished since is skipped.
    entry.refresh();
    if (!entry.exists()) {
      continue;
    }
    if (entry.isDir()) {
      const QString canonicalPath = entry.canonicalFilePath();
      // A directory refused here is still returned, just not entered. An empty canonical path must
      // not get through, as it would match the roots' level.
      if (!canonicalPath.isEmpty() && !isBeingWalked(canonicalPath)) {
        const QDir dir(entry.absoluteFilePath());
        Level level;
        level.m_entries =
            dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Unsorted);
        level.m_canonicalDirPath = canonicalPath;
        // Appending may move the levels, so top must not be used after this.
        m_levels.append(level);
      }
    }
    return entry;
  }
  return QFileInfo();
}
