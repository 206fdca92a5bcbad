/*
 * Tests the info button and the overlay that a click on it opens: size, place, links, closing and
 * deletion, with short checks of the sizing function and of a line edit at the end. The fixture
 * shows a window with one button, and open() clicks it and then runs the event loop, because the
 * overlay is made in a queued call. The fixture's tests hold the overlay in a QPointer, so that
 * they can see it go.
 */
#include <QDesktopServices>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

#include "InfoButton.h"
#include "InfoButtonOverlay.h"
#include "LogCapture.h"
#include "MLineEdit.h"
#include "SendMouse.h"

namespace {

// Receives the URLs that QDesktopServices would otherwise hand to the system, so a link can be
// followed without starting another program.
class UrlSink : public QObject {
  Q_OBJECT

 public:
  QList<QUrl> opened;

 public slots:
  // The handler is registered by the name "open", so this has to stay a slot that takes one QUrl.
  void open(const QUrl &url) { opened.append(url); }
};

// Long enough to wrap into several lines, without which the width could not be traded for height
// to reach a ratio.
const QString kLongText = QStringLiteral(
    "The storage directory holds the database, the attachments and the session snapshots. Choose a "
    "directory on a local disk with enough free space; see <a href='morvek-test://help'>the help</a> for "
    "the space a team of a given size needs over a year of messages and files.");

class InfoButtonTest : public testing::Test {
 protected:
  void SetUp() override {
    m_window.resize(600, 400);
    m_button = new InfoButton(kLongText, &m_window);
    m_button->move(500, 300);
    m_window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
  }

  InfoButtonOverlay *open() {
    m_button->click();
    EXPECT_EQ(m_window.findChild<InfoButtonOverlay *>(), nullptr);  // queued
    QCoreApplication::processEvents();
    return m_window.findChild<InfoButtonOverlay *>();
  }

  // Sends a press without a release straight to the receiver, since the press alone has to decide
  // whether the overlay closes.
  void pressAt(QWidget *receiver, const QPoint &at) {
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), receiver->mapToGlobal(QPointF(at)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(receiver, &press);
  }

  QWidget m_window;
  InfoButton *m_button;
};

TEST_F(InfoButtonTest, OpensBesideTheButtonAboutTwiceAsWideAsHigh) {
  QPointer<InfoButtonOverlay> overlay = open();
  ASSERT_FALSE(overlay.isNull());
  EXPECT_TRUE(overlay->isVisible());
  const double ratio = double(overlay->label()->width()) / overlay->label()->height();
  // A band around 2 and not an exact value, because words move to the next line whole and the
  // height grows by whole lines.
  EXPECT_GT(ratio, 1.6);
  EXPECT_LT(ratio, 2.5);
  // The bottom-right corner lies a third of the way into the button.
  const QRect button = m_button->geometry();
  // The bottomRight() of a QRect is the last pixel inside it, hence the - 1: for a button 20 wide,
  // 20 / 3 rounds to 7 and the corner lies 6 pixels in.
  EXPECT_EQ(overlay->geometry().bottomRight(),
            button.topLeft() + QPoint(qRound(button.width() / 3.0) - 1, qRound(button.height() / 3.0) - 1));
  // It follows the button.
  m_button->move(550, 350);
  EXPECT_EQ(overlay->geometry().bottomRight(),
            QPoint(550 + qRound(button.width() / 3.0) - 1, 350 + qRound(button.height() / 3.0) - 1));
  // Near the top-left corner it stays 4 pixels inside.
  m_button->move(0, 0);
  EXPECT_EQ(overlay->pos(), QPoint(4, 4));
}

TEST_F(InfoButtonTest, ShortTextIsOneLine) {
  QWidget window;
  auto *button = new InfoButton(QStringLiteral("Short."), &window);
  InfoButtonOverlay overlay(button);
  const QMargins margins = overlay.layout()->contentsMargins();
  const QSize size = overlay.size().shrunkBy(margins);
  // At a width of 10000 this text cannot wrap, so the right side is the height of one line.
  EXPECT_EQ(size.height(), overlay.label()->heightForWidth(10000));
  // Never narrower than the word, which the ratio alone would make it.
  EXPECT_GE(size.width(), overlay.label()->fontMetrics().horizontalAdvance(QStringLiteral("Short.")));
}

TEST_F(InfoButtonTest, ALinkOpensInTheSystemHandlerAndCloses) {
  UrlSink sink;
  QDesktopServices::setUrlHandler(QStringLiteral("morvek-test"), &sink, "open");
  // A text that is all link, so a click at its start lands on it.
  auto *button = new InfoButton(QStringLiteral("<a href='morvek-test://help'>Read the help about it</a>"), &m_window);
  button->move(300, 200);
  button->show();
  button->click();
  QCoreApplication::processEvents();
  QPointer<InfoButtonOverlay> overlay = m_window.findChild<InfoButtonOverlay *>();
  ASSERT_FALSE(overlay.isNull());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
  QLabel *label = overlay->label();
  QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(4, label->height() / 2));
  // The overlay is removed by a deferred delete, which has to be run before its pointer can be
  // checked.
  runDeferredDeletes();
  // The handler is registered for the whole process and the sink is local, so it is taken out
  // before the sink goes.
  QDesktopServices::unsetUrlHandler(QStringLiteral("morvek-test"));
  EXPECT_EQ(sink.opened, QList<QUrl>{QUrl(QStringLiteral("morvek-test://help"))});
  EXPECT_TRUE(overlay.isNull());
}

TEST_F(InfoButtonTest, APressOutsideClosesItAndOneInsideDoesNot) {
  QPointer<InfoButtonOverlay> overlay = open();
  ASSERT_FALSE(overlay.isNull());
  pressAt(overlay->label(), QPoint(2, 2));
  runDeferredDeletes();
  ASSERT_FALSE(overlay.isNull());
  // An x of 2 is outside the overlay wherever it opens, as it keeps 4 pixels from the window's
  // left edge.
  pressAt(&m_window, QPoint(2, 200));
  runDeferredDeletes();
  EXPECT_TRUE(overlay.isNull());
}

TEST_F(InfoButtonTest, DeletingTheButtonDeletesIt) {
  QPointer<InfoButtonOverlay> overlay = open();
  ASSERT_FALSE(overlay.isNull());
  delete m_button;
  // Straight after the delete the overlay may be gone or merely hidden, and both are accepted; the
  // deferred deletes must then remove it for good.
  EXPECT_FALSE(overlay && overlay->isVisible());
  runDeferredDeletes();
  EXPECT_TRUE(overlay.isNull());
}

TEST(InfoButtonOverlay, SizeForAspectRatioNeedsHeightForWidth) {
  test_support::LogCapture log;
  QLabel plain(QStringLiteral("text"));
  // A plain label without word wrap has no height for width, so there is no width to search for:
  // the answer is an invalid size and a logged error.
  EXPECT_EQ(InfoButtonOverlay::sizeForAspectRatio(2.0, &plain), QSize(-1, -1));
  EXPECT_TRUE(log.contains(QtCriticalMsg, QStringLiteral("The target must implement QWidget::hasHeightForWidth")));
}

TEST(MLineEdit, FontAndInputHints) {
  MLineEdit edit;
  EXPECT_EQ(int(edit.inputMethodHints()), 0x46);
  EXPECT_GE(edit.font().families().size(), 2);
}

}  // namespace

#include "InfoButtonTest.moc"
