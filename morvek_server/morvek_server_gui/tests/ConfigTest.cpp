/*
 * Checks how the launch settings and the general switches pass through the store to the settings
 * file and back. The organization and application names, set once for the whole run, decide which
 * file QSettings opens; tests use it to plant values before the store is first asked for, or to
 * read back what a save wrote. Each test's store is deleted at its end, so the next one loads
 * afresh. Log captures tell a silent default from one that stands in for bad or missing data.
 */
#include <gmock/gmock.h>

#include <QCoreApplication>
#include <QSettings>

#include "Config.h"
#include "GeneralConfig.h"
#include "LogCapture.h"
#include "ServerLaunchConfig.h"
#include "TestEnvironment.h"

namespace {

using test_support::LogCapture;

// The control program's own names, which the settings file and the storage directory follow.
class ControlProgramNames : public testing::Environment {
 public:
  void SetUp() override {
    QCoreApplication::setOrganizationName(QStringLiteral("Morvek"));
    QCoreApplication::setApplicationName(QStringLiteral("Morvek Server GUI"));
  }
};

// GoogleTest takes ownership of the object and runs its SetUp before the first test. The variable
// is there so that the registration happens during static initialization, before main.
const testing::Environment *const g_names = testing::AddGlobalTestEnvironment(new ControlProgramNames);

// Every test starts from empty settings and without a store.
class ConfigTest : public testing::Test {
 protected:
  void TearDown() override {
    delete Config::global();
    QSettings().clear();
  }

  // On Unix, QSettings keeps its native file at organization/application.conf below the user's
  // configuration directory, which here lies under the isolated root.
  static QString settingsPath() {
    return test_support::isolatedRoot() + QStringLiteral("/xdg_config_home/Morvek/Morvek Server GUI.conf");
  }
};

TEST_F(ConfigTest, FirstReadOfEmptySettingsGivesTheDefaults) {
  LogCapture capture;
  const ConfigSections &sections = Config::global()->commonConfigSections();
  const ServerLaunchConfig launch = ServerLaunchConfig::getFrom(sections);
  EXPECT_EQ(launch.m_listenHost, QStringLiteral("127.0.0.1"));
  EXPECT_EQ(launch.m_listenPort, 7777);
  // The folder is called "Morvek Server", without the "GUI" of the application name, so it does
  // not simply follow that name.
  EXPECT_EQ(launch.m_storageDir, test_support::isolatedRoot() + QStringLiteral("/xdg_data_home/Morvek/Morvek Server"));
  EXPECT_EQ(launch.m_otherOptions, QString());
  const GeneralConfig general = GeneralConfig::getFrom(sections);
  EXPECT_FALSE(general.m_startAtSystemStartup);
  EXPECT_FALSE(general.m_startMinimized);
  EXPECT_TRUE(general.m_closeToTray);
  EXPECT_TRUE(general.m_showCloseToTrayNotification);
  // A key that was never stored gives its default silently; only unreadable values and missing
  // sections are logged.
  EXPECT_TRUE(capture.isEmpty()) << capture.texts().join(u'\n').toStdString();
  // Both classes give the same object, so code that knows only ApplicationConfig reaches this
  // store too.
  EXPECT_EQ(Config::global(), ApplicationConfig::global());
}

TEST_F(ConfigTest, StoredValuesReadBackAndAnUnreadablePortIsTheDefault) {
  {
    // The inner scope destroys this object, which writes its pending changes, before the store
    // reads the settings.
    QSettings stored;
    stored.setValue(QStringLiteral("common_configs/server_launch/m_listenHost"), QStringLiteral("0.0.0.0"));
    stored.setValue(QStringLiteral("common_configs/server_launch/m_listenPort"), QStringLiteral("70000"));
    // The default is true, so a false result proves that the text was parsed in spite of its
    // leading space.
    stored.setValue(QStringLiteral("common_configs/general/m_closeToTray"), QStringLiteral(" false"));
  }
  LogCapture capture;
  const ConfigSections &sections = Config::global()->commonConfigSections();
  EXPECT_EQ(ServerLaunchConfig::getFrom(sections).m_listenHost, QStringLiteral("0.0.0.0"));
  // 70000 does not fit into 16 bits. The default 7777 has to come back, not the wrapped value
  // 70000 - 65536 = 4464.
  EXPECT_EQ(ServerLaunchConfig::getFrom(sections).m_listenPort, 7777);
  EXPECT_FALSE(GeneralConfig::getFrom(sections).m_closeToTray);
  // The launch section is fetched twice above but the message appears once, so fetching a section
  // does not parse the text again.
  EXPECT_EQ(capture.texts(QtCriticalMsg),
            QStringList{QStringLiteral("Cannot parse string \"70000\" as  quint16  (found by name \"m_listenPort\" "
                                       "); Default value will be returned: 7777 .")});
}

TEST_F(ConfigTest, CommitWritesEveryFieldUnderItsKey) {
  Config *config = Config::global();
  GeneralConfig general = GeneralConfig::getFrom(config->commonConfigSections());
  general.m_closeToTray = false;
  general.m_startAtSystemStartup = true;
  general.saveTo(config);
  ServerLaunchConfig launch = ServerLaunchConfig::getFrom(config->commonConfigSections());
  launch.m_listenPort = 8080;
  launch.m_otherOptions = QStringLiteral("--ssl-private-key-password secret");
  launch.saveTo(config);

  // Opened by its explicit path, so the check also proves where the file lies.
  QSettings file(settingsPath(), QSettings::IniFormat);
  const QStringList keys = file.allKeys();
  // Four values were changed, yet all eight keys are expected: saving a section also writes the
  // fields that still have their defaults.
  const QList<QPair<QString, QString>> expected = {
      {QStringLiteral("common_configs/general/m_closeToTray"), QStringLiteral("FALSE")},
      {QStringLiteral("common_configs/general/m_showCloseToTrayNotification"), QStringLiteral("TRUE")},
      {QStringLiteral("common_configs/general/m_startAtSystemStartup"), QStringLiteral("TRUE")},
      {QStringLiteral("common_configs/general/m_startMinimized"), QStringLiteral("FALSE")},
      {QStringLiteral("common_configs/server_launch/m_listenHost"), QStringLiteral("127.0.0.1")},
      {QStringLiteral("common_configs/server_launch/m_listenPort"), QStringLiteral("8080")},
      {QStringLiteral("common_configs/server_launch/m_otherOptions"), QStringLiteral("--ssl-private-key-password secret")},
      {QStringLiteral("common_configs/server_launch/m_storageDir"), ServerLaunchConfig::defaultStorageDir()},
  };
  // With equal counts and a value found for each expected key, the file can hold no further key.
  ASSERT_EQ(keys.size(), expected.size()) << keys.join(u' ').toStdString();
  for (const auto &[key, text] : expected) {
    EXPECT_EQ(file.value(key), QVariant(text)) << key.toStdString();
  }
}

TEST_F(ConfigTest, MissingSectionIsLoggedAndItsDefaultsStandIn) {
  LogCapture capture;
  // An empty set of sections makes both lookups fail; each logs one message and still returns
  // usable defaults.
  const GeneralConfig general = GeneralConfig::getFrom(ConfigSections());
  const ServerLaunchConfig launch = ServerLaunchConfig::getFrom(ConfigSections());
  EXPECT_TRUE(general.m_closeToTray);
  EXPECT_EQ(launch.m_listenPort, 7777);
  EXPECT_EQ(capture.texts(QtCriticalMsg),
            (QStringList{QStringLiteral("ConfigSection not found by configSectionClassName=\"GeneralConfig\""),
                         QStringLiteral("ConfigSection not found by configSectionClassName=\"ServerLaunchConfig\"")}));
}

}  // namespace
