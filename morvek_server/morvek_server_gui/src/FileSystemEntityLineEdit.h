#pragma once

#include "MLineEdit.h"

// A path field with a browse button at its end that picks a directory or an existing file.
class FileSystemEntityLineEdit : public MLineEdit {
 public:
  FileSystemEntityLineEdit(bool isDirectory, QWidget *parent);

  // Opens the toolkit's own file dialog once this call has returned; a chosen path replaces
  // the text (a text change, no finished edit).
  void browse();

  // Where browse() starts: the folder that holds the named file or directory when it exists,
  // else the program's own folder.
  QString startFolder() const;

  // Wide enough for the whole path, so that a path such as the default storage directory
  // shows in full rather than with its start cut off.
  QSize minimumSizeHint() const override;

 private:
  bool m_isDirectory;
};
