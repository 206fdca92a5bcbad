/*
 * A line edit that grows with its text and can be filled from a file dialog, for a directory or an
 * existing file as chosen at construction.
 */
#include "FileSystemEntityLineEdit.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QTimer>

#include "OpenFileDialogAction.h"

FileSystemEntityLineEdit::FileSystemEntityLineEdit(bool isDirectory, QWidget *parent)
    : MLineEdit(parent), m_isDirectory(isDirectory) {
  auto *action = new OpenFileDialogAction(this);
  addAction(action, QLineEdit::TrailingPosition);
  connect(action, &QAction::triggered, this, &FileSystemEntityLineEdit::browse);
  // The minimum width depends on the text, so the layout has to ask for it again after each
  // change.
  connect(this, &QLineEdit::textChanged, this, [this] { updateGeometry(); });
}

QSize FileSystemEntityLineEdit::minimumSizeHint() const {
  // The base hint holds the margins, the frame and the browse button around one character.
  QSize hint = MLineEdit::minimumSizeHint();
  hint.rwidth() += fontMetrics().horizontalAdvance(text());
  return hint;
}

// For an existing /srv/data without a trailing slash this gives /srv, the folder that holds the
// entry. Empty text or a missing path falls back to the program's own folder.
QString FileSystemEntityLineEdit::startFolder() const {
  const QFileInfo info(text());
  if (!text().isEmpty() && info.exists()) {
    return info.absolutePath();
  }
  return QCoreApplication::applicationDirPath();
}

void FileSystemEntityLineEdit::browse() {
  auto *dialog = new QFileDialog(this);
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  if (m_isDirectory) {
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
  } else {
    dialog->setFileMode(QFileDialog::ExistingFile);
  }
  dialog->setViewMode(QFileDialog::Detail);
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  dialog->setLabelText(QFileDialog::Accept, QStringLiteral("Select"));
  dialog->setLabelText(QFileDialog::FileName, m_isDirectory ? QStringLiteral("Directory:") : QStringLiteral("File:"));
  dialog->setDirectory(startFolder());
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // Emitted only when a choice is accepted, so cancelling keeps the old text.
  connect(dialog, &QFileDialog::fileSelected, this, &QLineEdit::setText);
  // exec() runs its own event loop, so it is started after the action's handler has returned. With
  // the dialog as context, the call is dropped if the dialog is destroyed first.
  QTimer::singleShot(0, dialog, [dialog] { dialog->exec(); });
}
