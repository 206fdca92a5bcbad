/*
 * Tests file hashing on two levels. The task is run directly on the test's thread with a clock set
 * by the test, which makes progress reports exact and lets a clock reading serve as the moment to
 * cut the file or cancel. The calculator is then run through the real thread pool, where delivery
 * on the main thread, self-deletion and early deletion matter. A temporary directory per test
 * holds the files.
 */
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QThreadPool>
#include <gtest/gtest.h>

#include <atomic>

#include "FileHashCalculator.h"
#include "FileHashCalculatorTask.h"
#include "LogCapture.h"

namespace {

constexpr qint64 kMiB = 1048576;
// sha1sum of 25 MiB of the bytes 0, 1, ..., 250 repeated.
const char kPatternSha1[] = "2441cb4decf8a24704c67b0195597146e47f2e6f";
// SHA-1 of no bytes at all, the expected result for an empty file.
const char kEmptySha1[] = "da39a3ee5e6b4b0d3255bfef95601890afd80709";

class FileHashCalculatorTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

  QString writePatternFile(const QString &name, qint64 size) {
    QByteArray data(size, Qt::Uninitialized);
    for (qint64 i = 0; i < size; ++i) {
      // The period 251 doesn't divide the 10 MiB chunk size: the second chunk starts with byte
      // 235, not 0. Chunks hashed twice or in the wrong order therefore change the digest.
      data[i] = char(i % 251);
    }
    const QString path = m_dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_EQ(file.write(data), size);
    return path;
  }

  // Runs the task on this thread, so its signals arrive directly.
  struct Outcome {
    QList<std::pair<qint64, qint64>> progress;
    int finishedCount = 0;
    QByteArray result;
    QString error;
  };
  // The connected lambdas refer to the local outcome, so a task must not be run again after this
  // returns. Each test passes a given task in once.
  static Outcome runDirectly(FileHashCalculatorTask &task) {
    Outcome outcome;
    QObject::connect(&task, &FileHashCalculatorTask::progress,
                     [&](qint64 done, qint64 total) { outcome.progress.append({done, total}); });
    QObject::connect(&task, &FileHashCalculatorTask::finished,
                     [&](const QByteArray &result, const QString &error) {
                       // Counted rather than flagged, so that a second finished signal would show
                       // up.
                       ++outcome.finishedCount;
                       outcome.result = result;
                       outcome.error = error;
                     });
    task.run();
    return outcome;
  }

  // Returns true as soon as the condition holds, even without handling an event, and false after
  // 60 seconds.
  static bool processEventsUntil(const std::function<bool()> &condition) {
    QDeadlineTimer guard(60000);  // only keeps a broken build from hanging
    while (!condition()) {
      if (guard.hasExpired()) {
        return false;
      }
      // Signals from the worker are queued for this thread and arrive only while its events are
      // processed.
      QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    }
    return true;
  }

  QTemporaryDir m_dir;
};

TEST_F(FileHashCalculatorTest, FastHashEmitsNoProgressAndSlowHashReportsEachLateChunk) {
  const QString path = writePatternFile("25mib.bin", 25 * kMiB);
  {
    FileHashCalculatorTask task(path);
    // Time stands still, so the default interval never passes and no chunk is reported.
    task.setClock([] { return qint64(0); });
    const Outcome outcome = runDirectly(task);
    EXPECT_EQ(outcome.finishedCount, 1);
    EXPECT_EQ(outcome.result.toHex(), kPatternSha1);
    EXPECT_TRUE(outcome.error.isEmpty());
    EXPECT_TRUE(outcome.progress.isEmpty());
  }
  {
    // Each chunk takes 501 ms on this clock; the first reading starts the counter.
    FileHashCalculatorTask task(path);
    qint64 now = 0;
    // The readings are 501, 1002, 1503 and 2004. The first is the start, and each later one lies
    // 501 ms after the previous report, just over the 500 ms limit.
    task.setClock([&now] { return now += 501; });
    const Outcome outcome = runDirectly(task);
    EXPECT_EQ(outcome.result.toHex(), kPatternSha1);
    // 25 MiB are read in chunks of 10, 10 and 5 MiB, and progress gives the running total after
    // each.
    const QList<std::pair<qint64, qint64>> expected{
        {10 * kMiB, 25 * kMiB}, {20 * kMiB, 25 * kMiB}, {25 * kMiB, 25 * kMiB}};
    EXPECT_EQ(outcome.progress, expected);
  }
  {
    // 250 ms per chunk: 500 ms after the start is not more than 500 ms, so only the third
    // chunk reports.
    FileHashCalculatorTask task(path);
    qint64 now = 0;
    // The readings are 250 at the start, then 500, 750 and 1000, which makes 250, 500 and 750 ms
    // elapsed.
    task.setClock([&now] { return now += 250; });
    const Outcome outcome = runDirectly(task);
    const QList<std::pair<qint64, qint64>> expected{{25 * kMiB, 25 * kMiB}};
    EXPECT_EQ(outcome.progress, expected);
  }
  {
    // A stopped clock with the interval set to 0 still reports every chunk; a longer interval
    // than the default holds back what 501 ms per chunk would report.
    FileHashCalculatorTask everyChunk(path);
    everyChunk.setClock([] { return qint64(0); });
    // No time elapses here, so an interval of 0 has to let through even a difference of 0.
    everyChunk.setProgressInterval(0);
    EXPECT_EQ(runDirectly(everyChunk).progress.size(), 3);
    FileHashCalculatorTask slower(path);
    qint64 now = 0;
    slower.setClock([&now] { return now += 501; });
    slower.setProgressInterval(1000);
    // Elapsed times are 501 ms after the first chunk and 1002 after the second, which reports.
    // That report restarts the count, so the third chunk is at 501 again and stays silent.
    const QList<std::pair<qint64, qint64>> expected{{20 * kMiB, 25 * kMiB}};
    EXPECT_EQ(runDirectly(slower).progress, expected);
  }
}

TEST_F(FileHashCalculatorTest, EmptyMissingAndShrinkingFiles) {
  const QString empty = writePatternFile("empty.bin", 0);
  FileHashCalculatorTask emptyTask(empty);
  Outcome outcome = runDirectly(emptyTask);
  EXPECT_EQ(outcome.finishedCount, 1);
  EXPECT_EQ(outcome.result.toHex(), kEmptySha1);
  EXPECT_TRUE(outcome.error.isEmpty());

  const QString missing = m_dir.filePath("missing.bin");
  FileHashCalculatorTask missingTask(missing);
  outcome = runDirectly(missingTask);
  EXPECT_EQ(outcome.finishedCount, 1);
  EXPECT_TRUE(outcome.result.isEmpty());
  // The part after the semicolon is the system's own error text.
  EXPECT_EQ(outcome.error, "Cannot open file: " + missing + "; No such file or directory");

  // Cut short after the first chunk: the size taken at the start is never reached.
  const QString shrinking = writePatternFile("shrinking.bin", 25 * kMiB);
  FileHashCalculatorTask shrinkingTask(shrinking);
  int readings = 0;
  shrinkingTask.setClock([&readings, shrinking] {
    // Reading 1 is taken at the start and reading 2 after the first chunk. Cutting the file to 10
    // MiB at that point leaves nothing beyond the part already hashed, so the next read can't
    // deliver.
    if (++readings == 2) {
      QFile::resize(shrinking, 10 * kMiB);
    }
    return qint64(0);
  });
  outcome = runDirectly(shrinkingTask);
  EXPECT_EQ(outcome.finishedCount, 1);
  // No digest of the partial content may be handed out along with the error.
  EXPECT_TRUE(outcome.result.isEmpty());
  EXPECT_TRUE(outcome.error.startsWith("Cannot read file: " + shrinking + "; "))
      << outcome.error.toStdString();
}

TEST_F(FileHashCalculatorTest, CancelledTaskStopsWithoutSignals) {
  const QString path = writePatternFile("25mib.bin", 25 * kMiB);
  {
    FileHashCalculatorTask task(path);
    // Cancelling works through the static function and the id alone, without access to the task
    // object.
    SmartRunnable::cancel(task.id());
    EXPECT_TRUE(task.isCancelled());
    const Outcome outcome = runDirectly(task);
    EXPECT_EQ(outcome.finishedCount, 0);
  }
  {
    // Cancelled after the first chunk, as from another thread.
    FileHashCalculatorTask task(path);
    int readings = 0;
    const qint64 id = task.id();
    task.setClock([&readings, id] {
      if (++readings == 2) {
        SmartRunnable::cancel(id);
      }
      return qint64(0);
    });
    const Outcome outcome = runDirectly(task);
    // Exactly two readings show that the task stopped at the cancellation instead of hashing the
    // remaining chunks first.
    EXPECT_EQ(readings, 2);
    EXPECT_EQ(outcome.finishedCount, 0);
    EXPECT_TRUE(outcome.progress.isEmpty());
  }
}

TEST_F(FileHashCalculatorTest, SmartRunnableIdsAreUniqueAndLiveUntilDestroyed) {
  // A minimal runnable that counts how often run() gets through to runTask(), which a cancelled
  // one must not do.
  struct Counting : SmartRunnable {
    void runTask() override { ++runs; }
    int runs = 0;
  };
  qint64 firstId = -1;
  {
    Counting first;
    Counting second;
    firstId = first.id();
    EXPECT_NE(first.id(), second.id());
    EXPECT_FALSE(first.isCancelled());
    first.run();
    EXPECT_EQ(first.runs, 1);
    SmartRunnable::cancel(first.id());
    SmartRunnable::cancel(first.id());  // already gone: ignored
    // An id that was never given out is ignored as well.
    SmartRunnable::cancel(-5);
    first.run();
    EXPECT_EQ(first.runs, 1);
    EXPECT_FALSE(second.isCancelled());
  }
  Counting later;
  // Both earlier objects are destroyed by now, yet their ids are not handed out again. A late
  // cancel() with an old id thus can't hit a newer task.
  EXPECT_GT(later.id(), firstId);
}

TEST_F(FileHashCalculatorTest, CalculatorDeliversOnItsThreadAndDeletesItself) {
  const QString path = writePatternFile("25mib.bin", 25 * kMiB);
  // The QPointer turns null when the object is destroyed, which is how the self-deletion is seen
  // below.
  QPointer<FileHashCalculator> calculator = new FileHashCalculator(path, nullptr);
  QByteArray result;
  // A non-empty start value, so that the later check for an empty error proves the signal set it.
  QString error = "unset";
  int finishedCount = 0;
  QObject::connect(calculator, &FileHashCalculator::finished,
                   [&](const QByteArray &r, const QString &e) {
                     // The connection has no receiver object, so the lambda runs on whichever
                     // thread emits. The check therefore shows that the calculator itself emits on
                     // the main thread.
                     EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
                     result = r;
                     error = e;
                     ++finishedCount;
                   });
  {
    test_support::LogCapture capture;
    calculator->startAndDeleteWhenFinished();
    // The second call only logs the message; the single finished signal below confirms that it
    // starts no second run.
    calculator->startAndDeleteWhenFinished();
    EXPECT_EQ(capture.texts(QtCriticalMsg),
              QStringList{"This method can only be called once for a single instance of "
                          "FileHashCalculator."});
  }
  ASSERT_TRUE(processEventsUntil([&] { return finishedCount > 0; }));
  EXPECT_EQ(finishedCount, 1);
  EXPECT_EQ(result.toHex(), kPatternSha1);
  EXPECT_TRUE(error.isEmpty());
  // deleteLater() posts a DeferredDelete event, which plain event processing outside a running
  // event loop leaves in the queue. It is sent explicitly here.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(calculator.isNull());
  EXPECT_TRUE(QThreadPool::globalInstance()->waitForDone(60000));
}

TEST_F(FileHashCalculatorTest, CalculatorDeletedRightAfterStartEmitsNothing) {
  const QString path = writePatternFile("25mib.bin", 25 * kMiB);
  // Atomic because a stray signal could reach these lambdas on a pool thread.
  std::atomic<int> signalCount{0};
  for (int i = 0; i < 4; ++i) {
    auto *calculator = new FileHashCalculator(path, nullptr);
    QObject::connect(calculator, &FileHashCalculator::progress, [&] { ++signalCount; });
    QObject::connect(calculator, &FileHashCalculator::finished, [&] { ++signalCount; });
    calculator->startAndDeleteWhenFinished();
    // Deleted with no event processed in between, while its task may be waiting, running or
    // already done; four rounds give different timings a chance.
    delete calculator;
  }
  EXPECT_TRUE(QThreadPool::globalInstance()->waitForDone(60000));
  // Runs after the workers are done, so anything they had queued would be delivered before the
  // count is checked.
  QCoreApplication::processEvents();
  EXPECT_EQ(signalCount.load(), 0);
}

}  // namespace
