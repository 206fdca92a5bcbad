/*
 * Supplies message texts line by line from a cycle of text files. TextFileList collects the paths
 * once and walks them in a ring, while TextSource keeps one file open and moves on when it reaches
 * its end. A null stream means that no file is open, and nextText() then returns an empty string.
 */
#include "impl/TextSource.h"

#include <QDebug>
#include <QFileInfo>

#include "FileTreeIterator.h"

namespace initial_data_filler_impl {

TextFileList::TextFileList(const QStringList &dirs) {
  FileTreeIterator iterator(dirs);
  for (QFileInfo entry = iterator.next(); !entry.fileName().isEmpty(); entry = iterator.next()) {
    if (entry.isFile() && entry.absoluteFilePath().toLower().endsWith(QLatin1String(".txt"))) {
      m_paths.append(entry.absoluteFilePath());
    }
  }
}

QString TextFileList::nextPath() {
  if (m_paths.isEmpty()) {
    return QString();
  }
  // The index starts at -1, so three paths are handed out as 0, 1, 2, 0.
  m_index = (m_index + 1) % m_paths.size();
  return m_paths.at(m_index);
}

TextSource::TextSource(const QStringList &dirs) : m_textFileList(dirs) { switchToNextTextFile(); }

TextSource::~TextSource() = default;

void TextSource::switchToNextTextFile() {
  // The stream reads from the file without owning it, so it has to go first.
  m_stream.reset();
  m_file.reset();
  const QString path = m_textFileList.nextPath();
  auto file = std::make_unique<QFile>(path);
  if (!file->open(QIODevice::ReadOnly | QIODevice::Text)) {
    qCritical() << "Cannot open file for reading:" << path;
    return;
  }
  m_file = std::move(file);
  m_stream = std::make_unique<QTextStream>(m_file.get());
  m_stream->setEncoding(QStringConverter::Utf8);
}

QString TextSource::nextText() {
  // Blank lines and file changes both use up an attempt, so the loop ends even if every file is
  // empty.
  for (int attempt = 0; attempt < 10 && m_stream != nullptr; ++attempt) {
    if (m_stream->atEnd()) {
      switchToNextTextFile();
      continue;
    }
    const QString line = m_stream->readLine().trimmed();
    if (!line.isEmpty()) {
      return line;
    }
  }
  return QString();
}

}  // namespace initial_data_filler_impl
