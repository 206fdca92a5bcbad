// The control program's output viewer under server output. Appending 4 KiB chunks of server
// log lines to a full viewer (highlighting, line cap) against a QPlainTextEdit capped at the
// same number of blocks, the baseline, in lines per second; then 10000 lines per second through
// a pipe from a child process for 10 s, reporting the longest event-loop stall and the growth of
// the resident memory. Offscreen platform, own application object.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTimer>

#include "BenchmarkRun.h"
#include "ProcessViewer.h"
#include "QuietMessages.h"

namespace {

// About 4 KiB of lines as the server writes them.
QString serverChunk(int *lineCount) {
  static const char *const kSeverities[] = {"Info", "Debug", "Warning", "Critical"};
  QString chunk;
  int lines = 0;
  while (chunk.size() < 4096) {
    chunk += QStringLiteral("12:30:%1:%2 %3 NetworkMessageProcessor::process:%4 - Request handled for session %5\r\n")
                 .arg(lines % 60, 2, 10, QChar(u'0'))
                 .arg(lines % 1000, 3, 10, QChar(u'0'))
                 .arg(QLatin1String(kSeverities[lines % 4]))
                 .arg(100 + lines)
                 .arg(lines * 7919);
    ++lines;
  }
  *lineCount = lines;
  return chunk;
}

void viewerAppend(benchmark::State &state) {
  ProcessViewer viewer(nullptr);
  viewer.resize(540, 400);
  int lines = 0;
  const QString chunk = serverChunk(&lines);
  while (viewer.document()->blockCount() < ProcessViewer::kMaxBlocks) {
    viewer.appendText(chunk);
  }
  for (auto _ : state) {
    viewer.appendText(chunk);
  }
  state.SetItemsProcessed(state.iterations() * lines);
  state.counters["blocks"] = viewer.document()->blockCount();
}
BENCHMARK(viewerAppend)->Unit(benchmark::kMicrosecond);

void plainTextEditBaseline(benchmark::State &state) {
  QPlainTextEdit edit;
  edit.setReadOnly(true);
  edit.setUndoRedoEnabled(false);
  edit.setMaximumBlockCount(ProcessViewer::kMaxBlocks);
  edit.resize(540, 400);
  int lines = 0;
  const QString chunk = serverChunk(&lines);
  while (edit.document()->blockCount() < ProcessViewer::kMaxBlocks) {
    edit.moveCursor(QTextCursor::End);
    edit.insertPlainText(chunk);
  }
  for (auto _ : state) {
    edit.moveCursor(QTextCursor::End);
    edit.insertPlainText(chunk);
  }
  state.SetItemsProcessed(state.iterations() * lines);
  state.counters["blocks"] = edit.document()->blockCount();
}
BENCHMARK(plainTextEditBaseline)->Unit(benchmark::kMicrosecond);

qint64 residentBytes() {
  QFile statm(QStringLiteral("/proc/self/statm"));
  if (!statm.open(QIODevice::ReadOnly)) {
    return 0;
  }
  const QList<QByteArray> fields = statm.readAll().split(' ');
  return fields.size() > 1 ? fields[1].toLongLong() * sysconf(_SC_PAGESIZE) : 0;
}

// 10000 lines per second for 10 s from a child, in batches of 100 every 10 ms.
const char *const kWriter =
    "import sys, time\n"
    "start = time.monotonic()\n"
    "n = 0\n"
    "while time.monotonic() - start < 10:\n"
    "    batch = ''.join('12:30:01:%03d Info Server::run:%d - line %d of the pipe test\\r\\n' % (i % 1000, i, n + i)"
    " for i in range(100))\n"
    "    sys.stdout.write(batch)\n"
    "    sys.stdout.flush()\n"
    "    n += 100\n"
    "    time.sleep(max(0, start + n / 10000 - time.monotonic()))\n";

void pipeAtTenThousandLinesPerSecond(benchmark::State &state) {
  for (auto _ : state) {
    ProcessViewer viewer(nullptr);
    viewer.resize(540, 400);
    viewer.show();
    QProcess writer;
    const qint64 before = residentBytes();
    qint64 peak = before;
    QElapsedTimer sinceTick;
    qint64 longestStall = 0;
    QTimer ticker;
    ticker.setInterval(5);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
      longestStall = std::max(longestStall, sinceTick.restart());
      peak = std::max(peak, residentBytes());
    });
    // The viewer's own share of a stall: the longest handling of one read.
    qint64 longestRead = 0;
    QElapsedTimer readTime;
    QObject::connect(&writer, &QProcess::readyReadStandardOutput, &viewer, [&] { readTime.start(); },
                     Qt::DirectConnection);
    viewer.setProcess(&writer);
    QObject::connect(
        &writer, &QProcess::readyReadStandardOutput, &viewer,
        [&] { longestRead = std::max(longestRead, readTime.elapsed()); }, Qt::DirectConnection);
    QEventLoop loop;
    QObject::connect(&writer, &QProcess::finished, &loop, &QEventLoop::quit);
    writer.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromLatin1(kWriter)});
    sinceTick.start();
    ticker.start();
    loop.exec();
    ticker.stop();
    state.counters["longest_stall_ms"] = static_cast<double>(longestStall);
    state.counters["longest_read_ms"] = static_cast<double>(longestRead);
    state.counters["rss_growth_MiB"] = static_cast<double>(peak - before) / (1024.0 * 1024.0);
    state.counters["blocks"] = viewer.document()->blockCount();
  }
}
BENCHMARK(pipeAtTenThousandLinesPerSecond)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char **argv) {
  QTemporaryDir root;
  for (const char *name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) {
    qputenv(name, root.path().toLocal8Bit() + '/' + name);
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("control_program_bench"));
  const QuietMessages quiet;
  return runBenchmarks(argc, argv);
}
