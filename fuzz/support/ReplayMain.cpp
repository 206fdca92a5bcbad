// Runs a fuzz target without libFuzzer, so that any compiler's sanitized build checks it: over
// the seeds its writers make now and over every file of its corpus directory.
//   <target>_replay CORPUS_DIR           replays
//   <target>_replay --write-seeds DIR    replaces the seed-* files of DIR with the current seeds
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <cstdio>

#include "FuzzSupport.h"

namespace {

int replay(const QByteArray &input) {
  return LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(input.constData()),
                                size_t(input.size()));
}

int writeSeeds(const QString &path) {
  QDir dir(path);
  if (!dir.mkpath(QStringLiteral("."))) {
    std::fprintf(stderr, "Cannot create %s\n", qPrintable(path));
    return 1;
  }
  for (const QString &old : dir.entryList({QStringLiteral("seed-*")}, QDir::Files)) {
    dir.remove(old);
  }
  const QList<QByteArray> seeds = fuzzSeeds();
  for (const QByteArray &seed : seeds) {
    const QString name = QLatin1String("seed-") +
        QString::fromLatin1(QCryptographicHash::hash(seed, QCryptographicHash::Sha1).toHex());
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(seed) != seed.size()) {
      std::fprintf(stderr, "Cannot write %s\n", qPrintable(file.fileName()));
      return 1;
    }
  }
  std::printf("%lld seeds written to %s\n", static_cast<long long>(seeds.size()),
              qPrintable(path));
  return 0;
}

int replayCorpus(const QString &path) {
  const QDir dir(path);
  if (!dir.exists()) {
    std::fprintf(stderr, "No corpus directory %s (the fuzz_seeds target makes it)\n",
                 qPrintable(path));
    return 1;
  }
  const QList<QByteArray> seeds = fuzzSeeds();
  for (const QByteArray &seed : seeds) {
    replay(seed);
  }
  const QStringList names = dir.entryList(QDir::Files, QDir::Name);
  for (const QString &name : names) {
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::ReadOnly)) {
      std::fprintf(stderr, "Cannot read %s\n", qPrintable(file.fileName()));
      return 1;
    }
    // Named first, so a crash report says which input it was.
    std::printf("%s\n", qPrintable(name));
    std::fflush(stdout);
    replay(file.readAll());
  }
  std::printf("%lld seeds and %lld corpus files replayed\n", static_cast<long long>(seeds.size()),
              static_cast<long long>(names.size()));
  return 0;
}

}  // namespace

int main(int argc, char **argv) {
  LLVMFuzzerInitialize(&argc, &argv);
  if (argc == 3 && qstrcmp(argv[1], "--write-seeds") == 0) {
    return writeSeeds(QString::fromLocal8Bit(argv[2]));
  }
  if (argc == 2) {
    return replayCorpus(QString::fromLocal8Bit(argv[1]));
  }
  std::fprintf(stderr, "Usage: %s CORPUS_DIR | --write-seeds DIR\n", argv[0]);
  return 2;
}
