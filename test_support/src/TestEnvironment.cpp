#include "TestEnvironment.h"

#include <QDir>
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <cstdlib>
#include <sys/stat.h>

namespace test_support {
namespace {
QString g_root;

// Every push service at a closed loopback port, for the test programs' own settings and for the
// server programs they start, so that no test reaches the public services; a test that serves
// them sets its stub's address.
void pointPushServicesAtLoopback(const QString &configHome) {
  const QByteArray settings =
      "[General]\n"
      "pushTokenServiceEndpoint=https://127.0.0.1:1\n"
      "fcmEndpoint=https://127.0.0.1:1\n"
      "apnsProductionEndpoint=https://127.0.0.1:1\n"
      "apnsSandboxEndpoint=https://127.0.0.1:1\n";
  for (const char *path : {"/morvek_tests/morvek_tests.conf", "/Morvek/Morvek Server.conf"}) {
    const QString file = configHome + QString::fromLatin1(path);
    QDir().mkpath(QFileInfo(file).path());
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(settings) != settings.size()) {
      std::abort();
    }
  }
}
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
  pointPushServicesAtLoopback(g_root + QStringLiteral("/xdg_config_home"));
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
