#pragma once

#include <QString>
#include <QWidget>
#include <functional>

class MButton;
class QLabel;
class QTextEdit;

namespace error_report_impl {

// The report in an editable field, with buttons that save or copy what the field holds now.
class ErrorReportEditWidget : public QWidget {
 public:
  // Asks for the file to save to (QFileDialog::getSaveFileName's arguments); empty on cancel.
  using SaveFileNameAsker = std::function<QString(QWidget *parent, const QString &caption,
                                                  const QString &proposedPath,
                                                  const QString &filter)>;

  ErrorReportEditWidget(const QString &reportText, QWidget *parent);

  void setInfoLabelVisible(bool visible);

  void onSaveAsButtonClicked();
  void onCopyButtonClicked();

  // Replaces the modal file dialog, for tests; an empty asker puts the dialog back.
  static void setSaveFileNameAsker(SaveFileNameAsker asker);

 private:
  QLabel *m_infoLabel;
  QTextEdit *m_textEdit;
  MButton *m_saveButton;
  MButton *m_copyButton;
};

}  // namespace error_report_impl
