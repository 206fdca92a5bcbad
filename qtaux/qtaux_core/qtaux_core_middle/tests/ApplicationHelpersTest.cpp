/*
 * Checks how the application's directories are derived from a path and how distribution channels
 * are named. The path cases for binariesDir() are plain strings and need no such directories on
 * disk, while devkitRootDir() is tried on a real temporary tree. The channel cases also watch the
 * log, since an unknown channel must leave a message and a known one must not.
 */
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "ApplicationDirs.h"
#include "DistributionChannel.h"
#include "LogCapture.h"

namespace {

TEST(ApplicationDirsTest, BinariesDirEndsBeforeGeneratedFiles) {
  const struct {
    QString applicationDir;
    QString expected;
  } cases[] = {
      {"/home/ada/build/GeneratedFiles/Release", "/home/ada/build"},
      {"/home/ada/build/GeneratedFiles/Debug/bin", "/home/ada/build"},
      // Cut at the first occurrence only.
      {"/b/GeneratedFiles/x/GeneratedFiles/y", "/b"},
      {"/opt/morvek/bin", "/opt/morvek/bin"},
      // A directory name that merely ends so, and another case, are left alone.
      {"/home/ada/GeneratedFiles", "/home/ada/GeneratedFiles"},
      {"/home/ada/generatedfiles/Release", "/home/ada/generatedfiles/Release"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.applicationDir.toStdString());
    EXPECT_EQ(binariesDir(c.applicationDir).path(), c.expected);
  }
  // Without an argument the program's own directory is used; it comes back whole, so this test
  // must not run from below a GeneratedFiles directory.
  EXPECT_EQ(binariesDir().path(), QCoreApplication::applicationDirPath());
}

TEST(ApplicationDirsTest, DevkitRootIsTheNearestAncestorHoldingTheToolkit) {
  QTemporaryDir tree;
  ASSERT_TRUE(tree.isValid());
  const QDir root(tree.path());
  ASSERT_TRUE(root.mkpath("outer/devkit/cpp/qtaux"));
  ASSERT_TRUE(root.mkpath("outer/inner/devkit/cpp/qtaux"));
  ASSERT_TRUE(root.mkpath("outer/inner/build/GeneratedFiles/Release"));
  ASSERT_TRUE(root.mkpath("outer/other/bin"));
  ASSERT_TRUE(root.mkpath("bare/devkit/cpp"));
  const QString outer = QDir(root.filePath("outer")).absolutePath();

  // Both outer and outer/inner hold the toolkit, so the search upwards has to stop at inner.
  EXPECT_EQ(devkitRootDir(root.filePath("outer/inner/build/GeneratedFiles/Release")),
            outer + "/inner");
  // The sibling inner is not an ancestor of other/bin, so the search passes on to outer.
  EXPECT_EQ(devkitRootDir(root.filePath("outer/other/bin")), outer);
  // The starting directory itself counts as a candidate.
  EXPECT_EQ(devkitRootDir(root.filePath("outer")), outer);
  // bare has devkit/cpp but no qtaux below it, and a partial match is not enough.
  EXPECT_EQ(devkitRootDir(root.filePath("bare")), QString());
  // Nothing above this test program holds the toolkit's sources.
  EXPECT_EQ(devkitRootDir(), QString());
}

TEST(DistributionChannelTest, ThisBuildIsTheWebChannel) {
  EXPECT_EQ(DistributionChannel::channelType(), DistributionChannel::Web);
  EXPECT_EQ(DistributionChannel::channelName(), "Web");

  const struct {
    int channelType;
    QString name;
  } cases[] = {{0, "Web"}, {1, "AppStore"}, {2, "GooglePlay"}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.channelType);
    test_support::LogCapture log;
    EXPECT_EQ(DistributionChannel::channelName(c.channelType), c.name);
    EXPECT_TRUE(log.isEmpty());
  }
  for (const int unknown : {3, -1}) {
    SCOPED_TRACE(unknown);
    // A fresh capture per value keeps the message for 3 out of the comparison for -1.
    test_support::LogCapture log;
    EXPECT_TRUE(DistributionChannel::channelName(unknown).isEmpty());
    EXPECT_EQ(log.texts(QtCriticalMsg),
              QStringList{QStringLiteral("Unprocessed DistributionChannel::ChannelType: %1")
                              .arg(unknown)});
  }
}

}  // namespace
