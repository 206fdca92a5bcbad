#include "impl/ErrorReportEditWidget.h"

#include <QApplication>
#include <QClipboard>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QStandardPaths>
#include <QTextEdit>
#include <QVBoxLayout>

#include "ApplicationLogger.h"
#include "DpiMetrics.h"
#include "Glyphs.h"
#include "MButton.h"
#include "MPalette.h"
#include "impl/ErrorReportTexts.h"

namespace error_report_impl {
namespace {

ErrorReportEditWidget::SaveFileNameAsker &saveFileNameAsker() {
  static ErrorReportEditWidget::SaveFileNameAsker asker;
  return asker;
}

const QString &infoLabelPattern() {
  static const QString pattern = QStringLiteral(
      "<div style='text-align:center;'><h%1 style='margin: 0;'>%2</h%1>"
      "<p style='margin: 0; color: %4;'>%3</p></div>");
  return pattern;
}

}  // namespace

ErrorReportEditWidget::ErrorReportEditWidget(const QString &reportText, QWidget *parent)
    : QWidget(parent),
      m_infoLabel(new QLabel(this)),
      m_textEdit(new QTextEdit(this)),
      m_saveButton(new MButton(Glyphs::saveFile(), ErrorReportTexts::saveButton().text(), this)),
      m_copyButton(new MButton(Glyphs::paperClip(), ErrorReportTexts::copyButton().text(), this)) {
  m_infoLabel->setTextFormat(Qt::RichText);
  m_infoLabel->setText(infoLabelPattern().arg(QStringLiteral("3"),
                                              ErrorReportTexts::labelHeading().text(),
                                              ErrorReportTexts::labelNote().text(),
                                              MPalette::forObject(this)->red().name()));

  m_textEdit->setLineWrapMode(QTextEdit::WidgetWidth);
  m_textEdit->setTabStopDistance(QFontMetrics(m_textEdit->font()).horizontalAdvance(u' ') * 4);
  // Always plain: a first line that looks like a tag would otherwise turn the report into HTML
  // and change what is saved and copied.
  m_textEdit->setPlainText(reportText);

  m_saveButton->setToolTip(ErrorReportTexts::saveButton().text());
  m_copyButton->setToolTip(ErrorReportTexts::copyButton().text());

  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(DpiMetrics(this).scaled(12));
  layout->addWidget(m_infoLabel);
  layout->addWidget(m_textEdit);
  auto *buttons = new QHBoxLayout;
  buttons->setContentsMargins(0, 0, 0, 0);
  buttons->setAlignment(Qt::AlignRight);
  buttons->addWidget(m_saveButton);
  buttons->addWidget(m_copyButton);
  layout->addLayout(buttons);

  connect(m_saveButton, &MButton::clicked, this, &ErrorReportEditWidget::onSaveAsButtonClicked);
  connect(m_copyButton, &MButton::clicked, this, &ErrorReportEditWidget::onCopyButtonClicked);
}

void ErrorReportEditWidget::setInfoLabelVisible(bool visible) { m_infoLabel->setVisible(visible); }

void ErrorReportEditWidget::onSaveAsButtonClicked() {
  const QString proposedPath = QDir::toNativeSeparators(
      QStandardPaths::writableLocation(QStandardPaths::HomeLocation) + u'/' +
      ApplicationLogger::instance()->newCrashReportFileName());
  const QString filter = ErrorReportTexts::fileTypeName().text() + QStringLiteral(" (*.log *.txt)");
  const QString caption = ErrorReportTexts::saveDialogCaption().text();
  const SaveFileNameAsker &asker = saveFileNameAsker();
  const QString fileName = asker ? asker(this, caption, proposedPath, filter)
                                 : QFileDialog::getSaveFileName(this, caption, proposedPath, filter);
  if (fileName.isEmpty()) {
    return;
  }
  QFile file(fileName);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    qDebug() << "Can't open file for write: " << fileName;
    return;
  }
  file.write(m_textEdit->toPlainText().toUtf8());
  file.close();
}

void ErrorReportEditWidget::onCopyButtonClicked() {
  QApplication::clipboard()->setText(m_textEdit->toPlainText(), QClipboard::Clipboard);
}

void ErrorReportEditWidget::setSaveFileNameAsker(SaveFileNameAsker asker) {
  saveFileNameAsker() = std::move(asker);
}

}  // namespace error_report_impl
