// SHA-1 throughput of the file hash task against sha1sum and a bare QCryptographicHash over
// the same file; the file is read from the page cache after the first pass.
#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "FileHashCalculatorTask.h"

namespace {

// 134217728 bytes, a whole multiple of the 1048576-byte block written below, so the file holds
// exactly 128 blocks and the byte rates of the benchmarks match what is read.
constexpr qint64 kFileSize = 128 * 1048576;

// The file is made once, on the first call, and later calls return the same path. The directory is
// declared before the path because the initializer of the path uses it, and it is static so that
// the file outlives each benchmark.
const QString &benchFile() {
  static QTemporaryDir dir;
  static const QString path = [] {
    const QString filePath = dir.filePath("hash_input.bin");
    QFile file(filePath);
    if (!file.open(QIODevice::WriteOnly)) {
      qFatal("cannot create the benchmark file");
    }
    QByteArray block(1048576, Qt::Uninitialized);
    for (qsizetype i = 0; i < block.size(); ++i) {
      // The shifted term changes every 128 bytes, so the block does not simply repeat every 256
      // bytes: index 128 gives the low byte 128 ^ 1 = 129.
      block[i] = char((i * 131) ^ (i >> 7));
    }
    for (qint64 written = 0; written < kFileSize; written += block.size()) {
      file.write(block);
    }
    return filePath;
  }();
  return path;
}

void BM_FileHashCalculatorTask(benchmark::State &state) {
  const QString path = benchFile();
  QByteArray digest;
  for (auto _ : state) {
    FileHashCalculatorTask task(path);
    // Connected without a context object, the lambda runs directly in the emitting thread; the
    // digest is read as soon as run() returns.
    QObject::connect(&task, &FileHashCalculatorTask::finished,
                     [&digest](const QByteArray &result, const QString &) { digest = result; });
    task.run();
    benchmark::DoNotOptimize(digest);
  }
  state.SetBytesProcessed(state.iterations() * kFileSize);
  state.SetLabel(digest.toHex().toStdString());
}
BENCHMARK(BM_FileHashCalculatorTask)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Sha1sumProcess(benchmark::State &state) {
  const QString path = benchFile();
  QByteArray output;
  for (auto _ : state) {
    QProcess process;
    process.start("sha1sum", {path});
    // -1 waits without a time limit; a process that could not be started also ends up here.
    if (!process.waitForFinished(-1) || process.exitCode() != 0) {
      state.SkipWithError("sha1sum failed");
      return;
    }
    output = process.readAllStandardOutput();
  }
  state.SetBytesProcessed(state.iterations() * kFileSize);
  // sha1sum prints 40 hex digits before the file name, so the label can be compared with the
  // digest labels of the other two benchmarks.
  state.SetLabel(output.left(40).toStdString());
}
// Wall-clock time is needed here, because the hashing is done by a child process whose CPU time is
// not that of this one.
BENCHMARK(BM_Sha1sumProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_QCryptographicHashOfFile(benchmark::State &state) {
  const QString path = benchFile();
  QByteArray digest;
  for (auto _ : state) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    // Reads the device to its end; the hash is made anew in each pass so that no state carries
    // over.
    hash.addData(&file);
    digest = hash.result();
  }
  state.SetBytesProcessed(state.iterations() * kFileSize);
  state.SetLabel(digest.toHex().toStdString());
}
BENCHMARK(BM_QCryptographicHashOfFile)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
