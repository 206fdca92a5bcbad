/*
 * Drives a MouseClickWatcher with hand-made events and compares the signals it emits with the
 * events it lets through. Most tests give run() a list of steps; the events pass the watcher's
 * filter on their way to Target, which records what arrives, while SignalLog records the signals
 * by name in order. Together the two lists show whether an event was consumed, reported or both.
 * Other tests cover the highlight, the cursor, and removal of the watcher or its target.
 */
#include <QApplication>
#include <QHoverEvent>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

#include "ColorUtil.h"
#include "MouseClickWatcher.h"

namespace {

// A target that accepts what reaches it and records which events got that far.
class Target : public QWidget {
 public:
  QList<QEvent::Type> reached;

 protected:
  bool event(QEvent *event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseMove:
      case QEvent::HoverEnter:
      case QEvent::HoverLeave:
      case QEvent::HoverMove:
        reached.append(event->type());
        QWidget::event(event);
        // QWidget ignores presses by default, and Qt offers an ignored press to the parent;
        // accepting it ends its way here.
        event->accept();
        return true;
      default:
        return QWidget::event(event);
    }
  }
};

// The watcher's signals in order, as short names; disconnected when it goes.
class SignalLog : public QObject {
 public:
  explicit SignalLog(MouseClickWatcher *watcher) {
    // Returns a slot that remembers its signal's name, so the connections share one body and one
    // list keeps the order across signals.
    const auto record = [this](const char *name) {
      return [this, name](const MouseClickWatcherEvent &event) {
        names.append(QString::fromLatin1(name));
        events.append(event);
      };
    };
    QObject::connect(watcher, &MouseClickWatcher::mouseOverTargetEnteredOrLeaved, this, record("over"));
    QObject::connect(watcher, &MouseClickWatcher::mousePositionChanged, this, record("pos"));
    QObject::connect(watcher, &MouseClickWatcher::mouseLeftButtonPressedChanged, this, record("left"));
    QObject::connect(watcher, &MouseClickWatcher::mouseRightButtonPressedChanged, this, record("right"));
    QObject::connect(watcher, &MouseClickWatcher::mouseLeftButtonClicked, this, record("leftClick"));
    QObject::connect(watcher, &MouseClickWatcher::mouseRightButtonClicked, this, record("rightClick"));
  }
  QStringList names;
  QList<MouseClickWatcherEvent> events;
};

struct Step {
  // There is no leave step: a move to a point outside makes the watcher produce one. Press and
  // Release use the button, the others ignore it.
  enum Kind { Enter, HoverMove, Move, Press, Release } kind;
  QPoint at;
  Qt::MouseButton button = Qt::NoButton;
};

class MouseClickWatcherTest : public testing::Test {
 protected:
  void SetUp() override {
    m_target.resize(100, 50);
    // The watcher lets events pass until it has seen the target visible, so the fixture shows it
    // first.
    m_target.show();
    m_watcher = new MouseClickWatcher(&m_target);
    m_log = std::make_unique<SignalLog>(m_watcher);
  }

  void run(const Step &step) {
    const QPoint global = m_target.mapToGlobal(step.at);
    switch (step.kind) {
      case Step::Enter: {
        QHoverEvent event(QEvent::HoverEnter, step.at, global, QPoint(-1, -1));
        QApplication::sendEvent(&m_target, &event);
        break;
      }
      case Step::HoverMove: {
        QHoverEvent event(QEvent::HoverMove, step.at, global, step.at);
        QApplication::sendEvent(&m_target, &event);
        break;
      }
      case Step::Move: {
        // A move has no button of its own but carries the held ones, which is how Qt describes a
        // drag.
        QMouseEvent event(QEvent::MouseMove, step.at, global, Qt::NoButton, m_buttons, Qt::NoModifier);
        QApplication::sendEvent(&m_target, &event);
        break;
      }
      case Step::Press:
      case Step::Release: {
        // Updated first, because buttons() in a Qt event is the state after the change: it
        // includes the button just pressed and lacks the one just released.
        m_buttons.setFlag(step.button, step.kind == Step::Press);
        QMouseEvent event(step.kind == Step::Press ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease,
                          step.at, global, step.button, m_buttons, Qt::NoModifier);
        QApplication::sendEvent(&m_target, &event);
        break;
      }
    }
  }

  void run(const QList<Step> &steps) {
    for (const Step &step : steps) {
      run(step);
    }
  }

  // Grabbing renders through a paint event, so the watcher's filter adds its highlight. The pixel
  // is the centre of the 100 by 50 target.
  QRgb grabbedCenter() { return m_target.grab().toImage().pixel(50, 25); }

  Target m_target;
  MouseClickWatcher *m_watcher = nullptr;
  std::unique_ptr<SignalLog> m_log;
  Qt::MouseButtons m_buttons;
};

// Positions in a target of 100 by 50: x of 10 and 60 lie within it, 200 and 300 beyond its right
// edge.
const QPoint kInside(10, 10);
const QPoint kInside2(60, 30);
const QPoint kOutside(200, 10);
const QPoint kFarOutside(300, 10);

TEST_F(MouseClickWatcherTest, SignalTable) {
  // Tracing the second row: enter gives pos and over, the press gives left, and the move out
  // becomes a leave with pos and over again. The release gives left but no leftClick, as the
  // pointer is outside. In the last row no enter came first, so a press at a point inside is still
  // no click.
  const struct {
    const char *label;
    QList<Step> steps;
    QStringList signalNames;
  } cases[] = {
      {"click over the target",
       {{Step::Enter, kInside}, {Step::Press, kInside, Qt::LeftButton}, {Step::Release, kInside, Qt::LeftButton}},
       {"pos", "over", "left", "left", "leftClick"}},
      {"press inside, move out, release outside: no click",
       {{Step::Enter, kInside}, {Step::Press, kInside, Qt::LeftButton}, {Step::Move, kOutside},
        {Step::Release, kOutside, Qt::LeftButton}},
       {"pos", "over", "left", "pos", "over", "left"}},
      {"press, out and back in, release inside: one click",
       {{Step::Enter, kInside}, {Step::Press, kInside, Qt::LeftButton}, {Step::Move, kOutside},
        {Step::Move, kInside2}, {Step::Release, kInside2, Qt::LeftButton}},
       // The last "pos": Qt follows a mouse move with a hover move on a hover-enabled widget.
       {"pos", "over", "left", "pos", "over", "pos", "over", "pos", "left", "leftClick"}},
      {"a drag outside reports its positions",
       {{Step::Enter, kInside}, {Step::Press, kInside, Qt::LeftButton}, {Step::Move, kOutside},
        {Step::Move, kFarOutside}},
       {"pos", "over", "left", "pos", "over", "pos"}},
      {"right click", 
       {{Step::Enter, kInside}, {Step::Press, kInside, Qt::RightButton}, {Step::Release, kInside, Qt::RightButton}},
       {"pos", "over", "right", "right", "rightClick"}},
      {"hover moves over the target, a second enter is ignored",
       {{Step::Enter, kInside}, {Step::HoverMove, kInside2}, {Step::Enter, kInside2}},
       {"pos", "over", "pos"}},
      {"a mouse move in enters",
       {{Step::Move, kInside}},
       {"pos", "over"}},
      {"press and release never over the target",
       {{Step::Press, kInside, Qt::LeftButton}, {Step::Release, kInside, Qt::LeftButton}},
       {"left", "left"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.label);
    m_target.reached.clear();
    m_log = std::make_unique<SignalLog>(m_watcher);
    run(c.steps);
    EXPECT_EQ(m_log->names, c.signalNames) << m_log->names.join(' ').toStdString();
    // The watcher consumes every event it handles.
    EXPECT_TRUE(m_target.reached.isEmpty());
    // Back to a pointer outside with no button, for the next row.
    m_log.reset();
    run({{Step::Move, kFarOutside}});
    // Rows such as the drag end with a button held. Without a release the next row's press would
    // find its bit already set and emit no change.
    for (Qt::MouseButton held : {Qt::LeftButton, Qt::RightButton}) {
      if (m_buttons & held) {
        run({{Step::Release, kFarOutside, held}});
      }
    }
  }
}

TEST_F(MouseClickWatcherTest, EventsCarryStateAndPositions) {
  // The press is at another point than the enter, so the position checks show that it comes from
  // the press itself. The three events are pos, over and left.
  run({{Step::Enter, kInside}, {Step::Press, kInside2, Qt::LeftButton}});
  ASSERT_EQ(m_log->events.size(), 3);
  const MouseClickWatcherEvent pressed = m_log->events.last();
  EXPECT_FALSE(pressed.isNull());
  EXPECT_TRUE(pressed.isMouseOverTarget());
  EXPECT_TRUE(pressed.isLeftButtonPressed());
  EXPECT_EQ(pressed.buttons(), int(Qt::LeftButton));
  EXPECT_EQ(pressed.position(), kInside2);
  EXPECT_EQ(pressed.globalPosition(), m_target.mapToGlobal(kInside2));
  EXPECT_TRUE(m_watcher->isLeftButtonPressed());

  const MouseClickWatcherEvent null;
  EXPECT_TRUE(null.isNull());
  EXPECT_FALSE(null.isMouseOverTarget());
  EXPECT_EQ(null.buttons(), 0);
  EXPECT_EQ(null.position(), QPoint(-1, -1));
  EXPECT_EQ(null.globalPosition(), QPoint(-1, -1));
  EXPECT_TRUE(QMetaType::fromName("MouseClickWatcherEvent").isValid());
}

TEST_F(MouseClickWatcherTest, MiddleButtonAndDisabledTargetPassThrough) {
  run({{Step::Enter, kInside}, {Step::Press, kInside, Qt::MiddleButton}, {Step::Release, kInside, Qt::MiddleButton}});
  EXPECT_EQ(m_log->names, (QStringList{"pos", "over"}));
  // The enter is missing because it was consumed, while onButton declined the middle button's
  // events.
  EXPECT_EQ(m_target.reached, (QList<QEvent::Type>{QEvent::MouseButtonPress, QEvent::MouseButtonRelease}));

  m_target.reached.clear();
  m_log->names.clear();
  m_target.setEnabled(false);
  // The filter returns false for a disabled target before it reaches the button handler. Target
  // records in its own event(), before QWidget can drop the events.
  run({{Step::Press, kInside, Qt::LeftButton}, {Step::Release, kInside, Qt::LeftButton}});
  EXPECT_TRUE(m_log->names.isEmpty());
  EXPECT_EQ(m_target.reached, (QList<QEvent::Type>{QEvent::MouseButtonPress, QEvent::MouseButtonRelease}));
}

TEST_F(MouseClickWatcherTest, HiddenTargetIsNotWatched) {
  m_target.hide();
  // Never shown, so the watcher does not record its type and even a left press passes through.
  Target hidden;
  MouseClickWatcher watcher(&hidden);
  SignalLog log(&watcher);
  QMouseEvent press(QEvent::MouseButtonPress, kInside, kInside, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&hidden, &press);
  EXPECT_TRUE(log.names.isEmpty());
  EXPECT_EQ(hidden.reached, QList<QEvent::Type>{QEvent::MouseButtonPress});
}

// Records the mouse presses that reach the target's filters, with their source; installed after
// the watcher, it sees each event first.
class PressSpy : public QObject {
 public:
  QList<Qt::MouseEventSource> sources;

 protected:
  bool eventFilter(QObject *, QEvent *event) override {
    if (event->type() == QEvent::MouseButtonPress) {
      sources.append(static_cast<QMouseEvent *>(event)->source());
    }
    return false;
  }
};

TEST_F(MouseClickWatcherTest, TouchThatQtTurnsIntoMouseEventsGivesNoPressOrClick) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_target));
  PressSpy spy;
  m_target.installEventFilter(&spy);
  QPointingDevice *touchScreen = QTest::createTouchDevice();
  // The target does not accept the touch, so Qt offers it again as a left button press.
  QTest::touchEvent(&m_target, touchScreen).press(0, kInside);
  QTest::touchEvent(&m_target, touchScreen).release(0, kInside);
  QApplication::processEvents();
  // Checked first: without a synthesized press, the missing signals below would prove nothing.
  ASSERT_EQ(spy.sources, QList<Qt::MouseEventSource>{Qt::MouseEventSynthesizedByQt});
  EXPECT_FALSE(m_log->names.contains("left"));
  EXPECT_FALSE(m_log->names.contains("leftClick"));
  EXPECT_FALSE(m_watcher->isLeftButtonPressed());
  m_target.removeEventFilter(&spy);
}

TEST_F(MouseClickWatcherTest, HighlightUnderTheTargetsPainting) {
  const QColor window = m_target.palette().color(QPalette::Window);
  // The overlay the watcher uses on a light palette; the expected colours hold one layer of it for
  // each active highlight.
  const QColor overlay(0, 0, 0, 16);
  const auto expectNear = [](QRgb actual, const QColor &expected) {
    EXPECT_NEAR(qRed(actual), expected.red(), 1);
    EXPECT_NEAR(qGreen(actual), expected.green(), 1);
    EXPECT_NEAR(qBlue(actual), expected.blue(), 1);
  };
  m_watcher->setHoverHighlightEnabled(true);
  m_watcher->setPressHighlightEnabled(true);
  expectNear(grabbedCenter(), window);
  run({{Step::Enter, kInside}});
  expectNear(grabbedCenter(), ColorUtil::compose({window, overlay}));
  run({{Step::Press, kInside, Qt::LeftButton}});
  expectNear(grabbedCenter(), ColorUtil::compose({window, overlay, overlay}));
  m_watcher->setHoverHighlightEnabled(false);
  // The button is still held, so switching the hover highlight off leaves the press layer.
  expectNear(grabbedCenter(), ColorUtil::compose({window, overlay}));
  m_target.setEnabled(false);
  // Disabling makes the highlight transparent even though the button was never released, so the
  // plain disabled window colour remains.
  expectNear(grabbedCenter(), m_target.palette().color(QPalette::Disabled, QPalette::Window));
}

TEST_F(MouseClickWatcherTest, CursorWhileOver) {
  m_watcher->setCursor(Qt::PointingHandCursor);
  // Setting the cursor while the pointer is elsewhere does not touch the target.
  EXPECT_EQ(m_target.cursor().shape(), Qt::ArrowCursor);
  run({{Step::Enter, kInside}});
  EXPECT_EQ(m_target.cursor().shape(), Qt::PointingHandCursor);
  m_watcher->setCursor(Qt::IBeamCursor);
  EXPECT_EQ(m_target.cursor().shape(), Qt::IBeamCursor);
  run({{Step::Move, kOutside}});
  EXPECT_EQ(m_target.cursor().shape(), Qt::ArrowCursor);
}

TEST_F(MouseClickWatcherTest, RemovingTheWatcherRestoresTheTarget) {
  m_watcher->setCursor(Qt::PointingHandCursor);
  run({{Step::Enter, kInside}});
  EXPECT_TRUE(m_target.testAttribute(Qt::WA_Hover));
  m_log.reset();
  // The destructor clears WA_Hover, resets the cursor and removes the filter, so the press below
  // reaches the target directly.
  delete m_watcher;
  EXPECT_FALSE(m_target.testAttribute(Qt::WA_Hover));
  EXPECT_EQ(m_target.cursor().shape(), Qt::ArrowCursor);
  run({{Step::Press, kInside, Qt::LeftButton}});
  EXPECT_EQ(m_target.reached, QList<QEvent::Type>{QEvent::MouseButtonPress});
}

TEST_F(MouseClickWatcherTest, InterpreterReplaysTheSignalsAsQtEvents) {
  m_watcher->setQtEventsInterpreterEnabled(true);
  m_watcher->setQtEventsInterpreterEnabled(true);  // one interpreter only
  run({{Step::Enter, kInside}, {Step::HoverMove, kInside2}, {Step::Press, kInside2, Qt::LeftButton},
       {Step::Move, kOutside}, {Step::Move, kFarOutside}, {Step::Release, kFarOutside, Qt::LeftButton}});
  // The enter gives HoverMove before HoverEnter because the watcher emits the position first.
  // Moving out with the button held gives MouseMove, then HoverLeave, and the farther move gives
  // another MouseMove.
  EXPECT_EQ(m_target.reached,
            (QList<QEvent::Type>{QEvent::HoverMove, QEvent::HoverEnter, QEvent::HoverMove,
                                 QEvent::MouseButtonPress, QEvent::MouseMove, QEvent::HoverLeave,
                                 QEvent::MouseMove, QEvent::MouseButtonRelease}));

  m_target.reached.clear();
  m_watcher->setQtEventsInterpreterEnabled(false);
  run({{Step::Enter, kInside}, {Step::Press, kInside, Qt::LeftButton}});
  EXPECT_TRUE(m_target.reached.isEmpty());
}

// A target whose base class still gets events while it is destroyed: once the target's own
// part is gone the watcher stays quiet.
class DyingBase : public QWidget {
 public:
  ~DyingBase() override {
    QMouseEvent press(QEvent::MouseButtonPress, kInside, kInside, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(this, &press);
  }
};
// The extra level makes the dynamic type change: the watcher records DyingTarget, but in
// ~DyingBase the object is already just a DyingBase, so the press sent there is swallowed without
// a signal.
class DyingTarget : public DyingBase {};

TEST(MouseClickWatcherLifetime, QuietWhileTheTargetIsDestroyed) {
  auto *target = new DyingTarget;
  target->resize(50, 50);
  target->show();
  auto *watcher = new MouseClickWatcher(target);
  SignalLog log(watcher);
  // Makes sure the watcher has seen an event on the visible target and recorded its type, which
  // the check during destruction relies on.
  QHoverEvent enter(QEvent::HoverEnter, kInside, kInside, QPoint(-1, -1));
  QApplication::sendEvent(target, &enter);
  ASSERT_EQ(log.names, (QStringList{"pos", "over"}));
  delete target;
  EXPECT_EQ(log.names, (QStringList{"pos", "over"}));
}

}  // namespace
