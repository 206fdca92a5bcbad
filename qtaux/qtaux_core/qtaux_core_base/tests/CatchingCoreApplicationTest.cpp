/*
 * Exercises an application object that catches a DataLayerException leaving an event handler, logs
 * it as critical and lets the event loop go on. A receiver throws for two chosen event types, and
 * the tests deliver these events through the posted queue or directly with sendEvent. Exceptions
 * of another type still reach the caller.
 */
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <gmock/gmock.h>

#include <stdexcept>

#include "CatchingCoreApplication.h"
#include "DataLayerException.h"
#include "LogCapture.h"

namespace {

// Throws from its handler for the events of one type and counts the others.
class ThrowingReceiver : public QObject {
 public:
  static constexpr QEvent::Type kDataLayerFailure = QEvent::Type(QEvent::User + 1);
  static constexpr QEvent::Type kOtherFailure = QEvent::Type(QEvent::User + 2);

  int handled = 0;

  bool event(QEvent *event) override {
    if (event->type() == kDataLayerFailure) {
      throw DataLayerException(QStringLiteral("SQLiteStatement::exec:42"),
                               QStringLiteral("disk \"full\""));
    }
    if (event->type() == kOtherFailure) {
      throw std::logic_error("not the database");
    }
    if (event->type() == QEvent::User) {
      ++handled;
      return true;
    }
    return QObject::event(event);
  }
};

// The outer quotes and the backslashes are part of the logged text: QDebug prints a QString in
// quotes and escapes the quotes inside it.
const QString kLoggedText =
    QStringLiteral(R"("DataLayerException at SQLiteStatement::exec:42 - disk \"full\"")");

// The other tests depend on this, because events are delivered through the one application
// instance of the program.
TEST(CatchingCoreApplicationTest, TheTestProgramRunsOnIt) {
  EXPECT_NE(qobject_cast<CatchingCoreApplication *>(QCoreApplication::instance()), nullptr);
}

TEST(CatchingCoreApplicationTest, ADataLayerExceptionIsLoggedAndTheLoopGoesOn) {
  ThrowingReceiver receiver;
  test_support::LogCapture capture;
  // Posted events are deleted by Qt after delivery, so they must come from new; the sendEvent
  // tests below can keep theirs on the stack.
  QCoreApplication::postEvent(&receiver, new QEvent(ThrowingReceiver::kDataLayerFailure));
  QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
  QCoreApplication::postEvent(&receiver, new QEvent(ThrowingReceiver::kDataLayerFailure));
  QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
  // The loop quits only if it still runs after both failures.
  QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
  EXPECT_EQ(QCoreApplication::exec(), 0);
  EXPECT_EQ(receiver.handled, 2);
  EXPECT_EQ(capture.texts(QtCriticalMsg), QStringList({kLoggedText, kLoggedText}));
}

TEST(CatchingCoreApplicationTest, TheFailedEventIsReportedUnhandled) {
  ThrowingReceiver receiver;
  test_support::LogCapture capture;
  QEvent failing(ThrowingReceiver::kDataLayerFailure);
  // The handler never returned a result, so false is what the sender gets in its place.
  EXPECT_FALSE(QCoreApplication::sendEvent(&receiver, &failing));
  QEvent handled(QEvent::User);
  EXPECT_TRUE(QCoreApplication::sendEvent(&receiver, &handled));
  EXPECT_EQ(capture.texts(QtCriticalMsg), QStringList{kLoggedText});
}

TEST(CatchingCoreApplicationTest, OtherExceptionsPassThrough) {
  ThrowingReceiver receiver;
  test_support::LogCapture capture;
  QEvent failing(ThrowingReceiver::kOtherFailure);
  // The exception crosses sendEvent unchanged, and nothing is logged on the way.
  EXPECT_THROW(QCoreApplication::sendEvent(&receiver, &failing), std::logic_error);
  EXPECT_TRUE(capture.isEmpty());
}

}  // namespace
