#pragma once

#include <QFile>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <memory>

namespace initial_data_filler_impl {

// The text files below the directories, handed out in walk order and again from the start.
class TextFileList {
 public:
  explicit TextFileList(const QStringList &dirs);

  // Empty when there is no text file.
  QString nextPath();

 private:
  QStringList m_paths;
  qsizetype m_index = -1;
};

// Message texts: the trimmed, non-empty lines of the text files, file after file.
class TextSource {
 public:
  explicit TextSource(const QStringList &dirs);
  ~TextSource();

  // Empty when no file is open or no line was found within 10 tries.
  QString nextText();
  void switchToNextTextFile();

 private:
  TextFileList m_textFileList;
  std::unique_ptr<QFile> m_file;
  std::unique_ptr<QTextStream> m_stream;
};

}  // namespace initial_data_filler_impl
