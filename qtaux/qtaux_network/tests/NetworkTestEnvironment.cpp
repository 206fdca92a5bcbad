#include <gmock/gmock.h>

#include <QSettings>

namespace {

// The block list is read once per process, at the first connection, so it is fixed before any
// test runs. Only 127.0.0.2 is blocked; the other entries are noise the reader must survive.
class NetworkTestEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    QSettings settings;
    settings.setValue(QStringLiteral("blockedPeerAddresses"),
                      QStringList{QStringLiteral("127.0.0.2"), QStringLiteral(" 10.1.2.3 "),
                                  QStringLiteral("not an address"),
                                  QStringLiteral("127.0.0.2")});
    settings.sync();
  }
};

const testing::Environment *const g_environment =
    testing::AddGlobalTestEnvironment(new NetworkTestEnvironment);

}  // namespace
