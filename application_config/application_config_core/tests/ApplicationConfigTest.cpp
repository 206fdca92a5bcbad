/*
 * Tests the store against real settings files: what a commit writes, when listeners hear of it and
 * with which sections, how stored values combine with defaults, and which misuse is fatal.
 * Sections are edited as copies and committed with saveTo(), after which processEvents() provides
 * the event-loop turn that announcements wait for. Stores are local objects, so each is gone
 * before the next test creates one, as the single-instance rule demands.
 */
#include <gmock/gmock.h>

#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <sys/stat.h>

#include "ApplicationConfig.h"
#include "ConfigUpdatedEvent.h"
#include "TestEnvironment.h"
#include "TestSection.h"

namespace {

const QString kClass = QStringLiteral("X");

// Each test keeps its settings in a file of its own, named after the test.
class ApplicationConfigTest : public testing::Test {
 protected:
  // The name has to change before a store or a default QSettings is created, because both take
  // their file from it.
  void SetUp() override {
    // The application name is shared by the whole process, so TearDown() puts it back.
    m_previousName = QCoreApplication::applicationName();
    const auto *info = testing::UnitTest::GetInstance()->current_test_info();
    QCoreApplication::setApplicationName(QString::fromLatin1(info->name()));
    // Has to match the file that a default QSettings picks; the tests open it directly to check
    // its content and mode.
    m_settingsPath = test_support::isolatedRoot() + QStringLiteral("/xdg_config_home/") +
                     QCoreApplication::organizationName() + QLatin1Char('/') +
                     QCoreApplication::applicationName() + QStringLiteral(".conf");
  }
  void TearDown() override { QCoreApplication::setApplicationName(m_previousName); }

  // The list takes ownership of the new section, which is stored under "common_configs/x".
  static ConfigSections defaults() { return ConfigSections({new TestSection(kClass, QStringLiteral("x"))}); }

  QString m_settingsPath;

 private:
  QString m_previousName;
};

// The lookup result is dereferenced unchecked, so the list must hold a section of class kClass.
// Editing the returned copy leaves the store alone until saveTo().
TestSection copyOf(const ConfigSections &sections) {
  // The sub-key given here does not matter, since copyFrom() replaces it along with the fields.
  TestSection copy(kClass, QString());
  copy.copyFrom(*sections.findByClassName(kClass));
  return copy;
}

// Texts as read inside the listener, because the current sections depend on the moment they are
// asked for.
struct Seen {
  QString previousText;
  QString currentText;
};

TEST_F(ApplicationConfigTest, UnchangedCommitWritesAndAnnouncesNothing) {
  ApplicationConfig store;
  store.registerCommonConfigSections(defaults());
  int announced = 0;
  QObject::connect(&store, &ApplicationConfig::configUpdated, [&] { ++announced; });

  // The copy equals what the store holds, so the commit returns before saving or creating an
  // emitter.
  copyOf(store.commonConfigSections()).saveTo(&store);
  QCoreApplication::processEvents();
  // A second round would also catch an announcement queued during the first.
  QCoreApplication::processEvents();

  EXPECT_EQ(announced, 0);
  // Registration only reads, so no file has come into being either.
  EXPECT_FALSE(QFile::exists(m_settingsPath));
}

TEST_F(ApplicationConfigTest, TwoCommitsInOneTurnAnnounceTwiceInOrderWithTheirOwnPrevious) {
  ApplicationConfig store;
  store.registerCommonConfigSections(defaults());
  QList<Seen> seen;
  QObject::connect(&store, &ApplicationConfig::configUpdated, [&](const ConfigUpdatedEvent &event) {
    EXPECT_EQ(event.store(), &store);
    seen.append({copyOf(event.previousConfigSections()).m_text, copyOf(event.currentConfigSections()).m_text});
  });

  TestSection edited = copyOf(store.commonConfigSections());
  edited.m_text = QStringLiteral("one");
  edited.saveTo(&store);
  edited.m_text = QStringLiteral("two");
  // This commit's previous text is "one", the value of the commit just before it, although no
  // listener has run yet.
  edited.saveTo(&store);
  // Listeners never run inside the commit.
  EXPECT_TRUE(seen.isEmpty());
  EXPECT_EQ(copyOf(store.commonConfigSections()).m_text, QStringLiteral("two"));

  QCoreApplication::processEvents();
  // Stops the test on a wrong count, as the lines below index both entries.
  ASSERT_EQ(seen.size(), 2);
  EXPECT_EQ(seen[0].previousText, QStringLiteral("default"));
  EXPECT_EQ(seen[1].previousText, QStringLiteral("one"));
  // Both events report "two" because they ask the store on delivery, when both commits are already
  // done.
  EXPECT_EQ(seen[0].currentText, QStringLiteral("two"));
  EXPECT_EQ(seen[1].currentText, QStringLiteral("two"));
}

TEST_F(ApplicationConfigTest, PendingAnnouncementIsDroppedWithTheStore) {
  int announced = 0;
  {
    // The store lives in an inner block so that it is destroyed while its emitter still waits for
    // the timer.
    ApplicationConfig store;
    store.registerCommonConfigSections(defaults());
    QObject::connect(&store, &ApplicationConfig::configUpdated, [&] { ++announced; });
    TestSection edited = copyOf(store.commonConfigSections());
    edited.m_flag = true;
    edited.saveTo(&store);
  }
  QCoreApplication::processEvents();
  EXPECT_EQ(announced, 0);
}

TEST_F(ApplicationConfigTest, SaveReplacesTheGroupInAUserOnlyIniFile) {
  {
    // An earlier run's file, made with the umask, holding a key the section no longer writes.
    QSettings earlier;
    earlier.setValue(QStringLiteral("common_configs/x/m_obsolete"), QStringLiteral("gone"));
    earlier.setValue(QStringLiteral("common_configs/x/old_group/key"), QStringLiteral("gone"));
    // Lies outside the section's group, so saving must leave it in place.
    earlier.setValue(QStringLiteral("other/kept"), QStringLiteral("kept"));
  }
  // Mode 0604 differs from the expected 0600, so the check at the end shows that saving tightened
  // an existing file. The file is there because the earlier settings object wrote it when its
  // block ended.
  ASSERT_TRUE(QFile::setPermissions(m_settingsPath, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
  ApplicationConfig store;
  store.registerCommonConfigSections(defaults());
  TestSection edited = copyOf(store.commonConfigSections());
  edited.m_flag = true;
  edited.m_port = 8080;
  edited.saveTo(&store);

  // Opened by path, so the check does not depend on how a default QSettings finds its file.
  QSettings file(m_settingsPath, QSettings::IniFormat);
  EXPECT_EQ(file.value(QStringLiteral("common_configs/x/m_flag")), QVariant(QStringLiteral("TRUE")));
  EXPECT_EQ(file.value(QStringLiteral("common_configs/x/m_text")), QVariant(QStringLiteral("default")));
  // The slash in the option's path has become a sub-group, and the number is stored as text.
  EXPECT_EQ(file.value(QStringLiteral("common_configs/x/nested/m_port")), QVariant(QStringLiteral("8080")));
  EXPECT_FALSE(file.contains(QStringLiteral("common_configs/x/m_obsolete")));
  EXPECT_FALSE(file.contains(QStringLiteral("common_configs/x/old_group/key")));
  EXPECT_EQ(file.value(QStringLiteral("other/kept")), QVariant(QStringLiteral("kept")));
  struct stat status {};
  ASSERT_EQ(stat(QFile::encodeName(m_settingsPath).constData(), &status), 0);
  // The mask removes the file-type bits that st_mode also carries.
  EXPECT_EQ(status.st_mode & 0777, 0600U);

  edited.m_flag = false;
  edited.saveTo(&store);
  // False is stored as a word of its own rather than by leaving the key out.
  EXPECT_EQ(QSettings(m_settingsPath, QSettings::IniFormat).value(QStringLiteral("common_configs/x/m_flag")),
            QVariant(QStringLiteral("FALSE")));
}

TEST_F(ApplicationConfigTest, StoredValuesWinOverDefaultsAndPresentSectionsOverRegisteredOnes) {
  {
    QSettings stored;
    // Spaces and lower case check that reading trims the text and ignores case.
    stored.setValue(QStringLiteral("common_configs/x/m_flag"), QStringLiteral(" true "));
    stored.setValue(QStringLiteral("common_configs/x/nested/m_port"), QStringLiteral("8080"));
  }
  ApplicationConfig store;
  store.registerCommonConfigSections(defaults());
  TestSection loaded = copyOf(store.commonConfigSections());
  EXPECT_TRUE(loaded.m_flag);
  EXPECT_EQ(loaded.m_port, 8080);
  // Not among the stored keys, so it keeps its default.
  EXPECT_EQ(loaded.m_text, QStringLiteral("default"));

  // A second registration adds the new class and reloads, keeping what is present.
  store.registerCommonConfigSections(ConfigSections(
      {new TestSection(kClass, QStringLiteral("x")), new TestSection(QStringLiteral("Y"), QStringLiteral("y"))}));
  // "X" was registered twice but counts once; "Y" is the addition.
  EXPECT_EQ(store.commonConfigSections().size(), 2);
  EXPECT_TRUE(copyOf(store.commonConfigSections()).m_flag);
  EXPECT_TRUE(store.activeProfiles().isEmpty());
  EXPECT_EQ(ApplicationConfig::global(), &store);
}

TEST_F(ApplicationConfigTest, MisuseEndsTheProcessWithItsFatalText) {
  // The fast style forks and runs the statement at once, without starting the test program again.
  GTEST_FLAG_SET(death_test_style, "fast");
  // No store exists in this test process, so the lookup itself is fatal.
  EXPECT_DEATH(ApplicationConfig::global(), "s_globalInstance == nullptr");
  // The statement runs in a child process, so neither store ever exists in the parent.
  EXPECT_DEATH(
      {
        ApplicationConfig first;
        ApplicationConfig second;
      },
      "Only one instance of ApplicationConfig is allowed\\.");
  // The name is cleared in the child process only; later tests still see the real one.
  EXPECT_DEATH(
      {
        QCoreApplication::setOrganizationName(QString());
        ApplicationConfig store;
      },
      "QCoreApplication::organizationName\\(\\) is required\\.");
  // An empty application name cannot be had while an application object exists: Qt then
  // gives the program's file name.
}

}  // namespace
