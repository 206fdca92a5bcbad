#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextEdit>
#include <gmock/gmock.h>

#include "ApplicationLogger.h"
#include "LocalizedText.h"
#include "LogCapture.h"
#include "MButton.h"
#include "MPalette.h"
#include "impl/CrashReportDialogImpl.h"
#include "impl/ErrorReportEditWidget.h"

namespace {

using error_report_impl::CrashReportDialogImpl;
using error_report_impl::ErrorReportEditWidget;

struct SaveRequest {
  QString caption;
  QString proposedPath;
  QString filter;
};

class CrashReportDialogTest : public testing::Test {
 protected:
  // "Save as..." proposes a name from the logger, which announces itself when it is created.
  void SetUp() override { ApplicationLogger::instance(); }
  void TearDown() override {
    ErrorReportEditWidget::setSaveFileNameAsker({});
    LocalizedText::setCurrentLanguage(TextLanguage::English);
  }

  // Answers the file dialog with `answer` and records what it was asked.
  void answerSaveDialogWith(const QString &answer) {
    ErrorReportEditWidget::setSaveFileNameAsker(
        [this, answer](QWidget *, const QString &caption, const QString &proposedPath,
                       const QString &filter) {
          m_requests.append({caption, proposedPath, filter});
          return answer;
        });
  }

  static QTextEdit *editor(QWidget *widget) { return widget->findChild<QTextEdit *>(); }
  static QList<MButton *> buttons(QWidget *widget) { return widget->findChildren<MButton *>(); }

  QList<SaveRequest> m_requests;
};

TEST_F(CrashReportDialogTest, IsAWindowWithTheReportAndNoInfoLabel) {
  QPointer<CrashReportDialogImpl> dialog = new CrashReportDialogImpl(QStringLiteral("report\ttext"), nullptr);
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Fatal Error - morvek_tests"));
  EXPECT_EQ(dialog->windowFlags(), Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                       Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
  EXPECT_TRUE(dialog->testAttribute(Qt::WA_DeleteOnClose));
  EXPECT_EQ(dialog->sizeHint(), QSize(550, 640));
  EXPECT_EQ(dialog->minimumSizeHint(), QSize(550, 640));

  dialog->show();
  EXPECT_FALSE(dialog->findChild<QLabel *>()->isVisible());
  EXPECT_TRUE(editor(dialog)->isVisible());
  EXPECT_FALSE(editor(dialog)->isReadOnly());
  EXPECT_EQ(editor(dialog)->toPlainText(), QStringLiteral("report\ttext"));
  dialog->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(dialog.isNull());
}

TEST_F(CrashReportDialogTest, EditWidgetShowsLabelEditorAndButtonsInEnglish) {
  ErrorReportEditWidget widget(QStringLiteral("<b>not markup</b>\nsecond line"), nullptr);
  widget.show();

  auto *label = widget.findChild<QLabel *>();
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(label->isVisible());
  EXPECT_EQ(label->textFormat(), Qt::RichText);
  EXPECT_EQ(label->text(),
            QStringLiteral("<div style='text-align:center;'><h3 style='margin: 0;'>Technical "
                           "information that will be sent to us:</h3><p style='margin: 0; color: ") +
                MPalette::forObject(&widget)->red().name() +
                QStringLiteral(";'>Leave this field blank if you don't want to send this "
                               "information to us</p></div>"));

  // The report is plain text even when it starts like markup.
  EXPECT_EQ(editor(&widget)->toPlainText(), QStringLiteral("<b>not markup</b>\nsecond line"));
  EXPECT_EQ(editor(&widget)->lineWrapMode(), QTextEdit::WidgetWidth);
  EXPECT_EQ(editor(&widget)->tabStopDistance(),
            QFontMetrics(editor(&widget)->font()).horizontalAdvance(u' ') * 4);

  const QList<MButton *> all = buttons(&widget);
  ASSERT_EQ(all.size(), 2);
  EXPECT_EQ(all[0]->text(), QStringLiteral("Save as..."));
  EXPECT_EQ(all[0]->toolTip(), QStringLiteral("Save as..."));
  EXPECT_EQ(all[1]->text(), QStringLiteral("Copy to Clipboard"));
  EXPECT_EQ(all[1]->toolTip(), QStringLiteral("Copy to Clipboard"));
  // Label, editor, then the buttons side by side on the right, save first.
  EXPECT_LT(label->geometry().bottom(), editor(&widget)->geometry().top());
  EXPECT_LT(editor(&widget)->geometry().bottom(), all[0]->geometry().top());
  EXPECT_LT(all[0]->geometry().right(), all[1]->geometry().left());
  EXPECT_EQ(all[1]->geometry().right(), widget.width() - 1);
  EXPECT_EQ(widget.layout()->spacing(), 12);
  EXPECT_EQ(widget.layout()->contentsMargins(), QMargins());
}

TEST_F(CrashReportDialogTest, TextsFollowTheCurrentLanguageWithEnglishAsFallback) {
  struct Case {
    TextLanguage language;
    const char *title;
    const char *save;
  };
  const Case cases[] = {
      {TextLanguage::English, "Fatal Error - morvek_tests", "Save as..."},
      {TextLanguage::Russian, "Фатальная ошибка - morvek_tests", "Сохранить как..."},
      {TextLanguage::Chinese, "致命错误 - morvek_tests", "另存为..."},
      {TextLanguage::German, "Fataler Fehler - morvek_tests", "Speichern als..."},
      {TextLanguage::French, "Erreur fatale - morvek_tests", "Enregistrer sous..."},
      // No Spanish wording: the English one stands in.
      {TextLanguage::Spanish, "Fatal Error - morvek_tests", "Save as..."},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(static_cast<int>(c.language));
    LocalizedText::setCurrentLanguage(c.language);
    CrashReportDialogImpl dialog(QString(), nullptr);
    dialog.setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(c.title));
    EXPECT_EQ(buttons(&dialog).value(0)->text(), QString::fromUtf8(c.save));
  }
}

TEST_F(CrashReportDialogTest, SaveAsWritesTheEditedTextAsUtf8) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("report.txt"));
  QFile old(path);
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("an older and much longer file that must be replaced entirely");
  old.close();
  answerSaveDialogWith(path);

  ErrorReportEditWidget widget(QStringLiteral("original"), nullptr);
  editor(&widget)->setPlainText(QStringLiteral("edited: Фатальная ошибка 致命错误\nline 2"));
  test_support::LogCapture log;
  buttons(&widget).value(0)->click();

  ASSERT_EQ(m_requests.size(), 1);
  EXPECT_EQ(m_requests[0].caption, QStringLiteral("Save Error Report"));
  EXPECT_EQ(m_requests[0].filter, QStringLiteral("Text Files (*.log *.txt)"));
  const QString home = QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
  EXPECT_THAT(m_requests[0].proposedPath.toStdString(),
              testing::MatchesRegex(QRegularExpression::escape(home).toStdString() +
                                    "/crash-[0-9]{2}-[0-9]{2}-[0-9]{4}-[0-9]{2}-[0-9]{2}-[0-9]{2}\\.log"));
  QFile written(path);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_EQ(written.readAll(), QStringLiteral("edited: Фатальная ошибка 致命错误\nline 2").toUtf8());
  EXPECT_THAT(log.texts(), testing::IsEmpty());
}

TEST_F(CrashReportDialogTest, CancelledSaveWritesAndLogsNothing) {
  QTemporaryDir dir;
  answerSaveDialogWith(QString());
  ErrorReportEditWidget widget(QStringLiteral("report"), nullptr);
  test_support::LogCapture log;
  buttons(&widget).value(0)->click();
  EXPECT_EQ(m_requests.size(), 1);
  EXPECT_THAT(log.texts(), testing::IsEmpty());
  EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(CrashReportDialogTest, UnwritableFileIsLoggedAndTheDialogStaysOpen) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("missing/report.txt"));
  answerSaveDialogWith(path);
  CrashReportDialogImpl dialog(QStringLiteral("report"), nullptr);
  dialog.setAttribute(Qt::WA_DeleteOnClose, false);
  dialog.show();
  test_support::LogCapture log;
  buttons(&dialog).value(0)->click();
  EXPECT_THAT(log.texts(QtDebugMsg),
              testing::ElementsAre(QStringLiteral("Can't open file for write:  \"") + path +
                                   QStringLiteral("\"")));
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_FALSE(QFile::exists(path));
}

TEST_F(CrashReportDialogTest, CopyPutsTheEditedTextOnTheClipboard) {
  QApplication::clipboard()->setText(QStringLiteral("something else"));
  ErrorReportEditWidget widget(QStringLiteral("original"), nullptr);
  editor(&widget)->setPlainText(QStringLiteral("edited\ttext ✓"));
  buttons(&widget).value(1)->click();
  EXPECT_EQ(QApplication::clipboard()->text(QClipboard::Clipboard), QStringLiteral("edited\ttext ✓"));
}

}  // namespace
