#include "TestEnvironment.h"

#include <QDir>
#include <QByteArray>
#include <cstdlib>
#include <sys/stat.h>

namespace test_support {
namespace {
QString g_root;
}

void isolateUserDirectories() {
  QByteArray pattern = QDir::tempPath().toLocal8Bit() + "/morvek-test-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) {
    std::abort();
  }
  g_root = QString::fromLocal8Bit(pattern);
  for (const char *name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
    const QString dir = g_root + QLatin1Char('/') + QString::fromLatin1(name).toLower();
    QDir().mkpath(dir);
    qputenv(name, dir.toLocal8Bit());
  }
  // Qt insists on a runtime directory that only its owner may enter; without one it warns and
  // every test program would share /tmp/runtime-<user>.
  const QByteArray runtimeDir = pattern + "/xdg_runtime_dir";
  if (mkdir(runtimeDir.constData(), 0700) != 0) {
    std::abort();
  }
  qputenv("XDG_RUNTIME_DIR", runtimeDir);
}

QString isolatedRoot() { return g_root; }

void removeIsolatedRoot() {
  if (!g_root.isEmpty()) {
    QDir(g_root).removeRecursively();
  }
}

}  // namespace test_support
