#include "TestEnvironment.h"

#include <QDir>
#include <QByteArray>
#include <cstdlib>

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
}

QString isolatedRoot() { return g_root; }

void removeIsolatedRoot() {
  if (!g_root.isEmpty()) {
    QDir(g_root).removeRecursively();
  }
}

}  // namespace test_support
