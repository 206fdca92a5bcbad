// Log lines per second through Qt's message functions into the application logger, to a file
// and to the console (redirected to /dev/null), with 1 and 8 threads contending for its one
// mutex. A plain write() of a line of the same size is the baseline.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "ApplicationLogger.h"
#include "BenchmarkRun.h"

namespace {

QTemporaryDir *g_root = nullptr;

void useConfig(bool console, bool files) {
  ApplicationLogger::instance()->setConfig(ApplicationLoggerConfig(
      console, files, LogSeverity::Debug, 104857600, 50, false, QString(),
      g_root->path() + QStringLiteral("/logs")));
}

// Points standard output and error at /dev/null while it lives.
class ConsoleToDevNull {
 public:
  ConsoleToDevNull() {
    std::fflush(stdout);
    std::fflush(stderr);
    m_out = dup(STDOUT_FILENO);
    m_err = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    close(null);
  }
  ~ConsoleToDevNull() {
    std::fflush(stdout);
    std::fflush(stderr);
    dup2(m_out, STDOUT_FILENO);
    dup2(m_err, STDERR_FILENO);
    close(m_out);
    close(m_err);
  }

 private:
  int m_out = -1;
  int m_err = -1;
};

void logLines(benchmark::State &state) {
  qint64 i = 0;
  for (auto _ : state) {
    qInfo() << "Request handled for session" << i++ << "in" << QStringLiteral("room-42");
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_LogToFile(benchmark::State &state) {
  if (state.thread_index() == 0) {
    useConfig(false, true);
  }
  logLines(state);
}
BENCHMARK(BM_LogToFile)->Threads(1)->Threads(8)->UseRealTime();

void BM_LogToConsole(benchmark::State &state) {
  std::unique_ptr<ConsoleToDevNull> redirect;
  if (state.thread_index() == 0) {
    redirect = std::make_unique<ConsoleToDevNull>();
    useConfig(true, false);
  }
  logLines(state);
}
BENCHMARK(BM_LogToConsole)->Threads(1)->Threads(8)->UseRealTime();

// Formatting, the recent-lines store and the signal only.
void BM_LogToMemoryOnly(benchmark::State &state) {
  if (state.thread_index() == 0) {
    useConfig(false, false);
  }
  logLines(state);
}
BENCHMARK(BM_LogToMemoryOnly)->Threads(1)->Threads(8)->UseRealTime();

// The baseline: one unbuffered write of a finished line of the same size per iteration.
void BM_RawWriteToFile(benchmark::State &state) {
  static int fd = -1;
  if (state.thread_index() == 0) {
    fd = open(QDir(g_root->path()).filePath(QStringLiteral("raw.txt")).toLocal8Bit().constData(),
              O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0600);
  }
  const char line[] =
      "05:12:38:180 Info logLines:58 - Request handled for session 12345 in \"room-42\"\r\n";
  for (auto _ : state) {
    benchmark::DoNotOptimize(write(fd, line, sizeof(line) - 1));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RawWriteToFile)->Threads(1)->Threads(8)->UseRealTime();

}  // namespace

int main(int argc, char **argv) {
  // Keep the logger's default data location out of the real home directory.
  QTemporaryDir root;
  g_root = &root;
  for (const char *name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) {
    qputenv(name, root.path().toLocal8Bit() + '/' + name);
  }
  QCoreApplication application(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("logger_bench"));
  {
    ConsoleToDevNull quiet;
    useConfig(false, false);
  }
  return runBenchmarks(argc, argv);
}
