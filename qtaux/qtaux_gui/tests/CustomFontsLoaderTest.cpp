/*
 * Tests loading fonts from disk, first through loadFontFiles with directories it must complain
 * about, then through CustomFontsLoader with a real font placed beside the test program. The tests
 * touch process-wide state, namely the working directory, the font database and the program's own
 * directory, so they restore what can be restored before checking results.
 */
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "CustomFontsLoader.h"
#include "LogCapture.h"
#include "impl/FontFilesLoader.h"

namespace {

// A real font is needed for the copies, so the tests that use it fail where DejaVu is not
// installed at this path.
const char kSystemFont[] = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

void writeFile(const QString &path, const QByteArray &bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

TEST(CustomFontsLoader, WarnsAboutWhatItCannotUse) {
  QTemporaryDir otfOnly;
  // The name filter alone rules this file out; its content is not read.
  writeFile(otfOnly.filePath("A.otf"), "OTTO");
  QTemporaryDir broken;
  writeFile(broken.filePath("Broken.ttf"), "not a font");
  const QString missing = otfOnly.filePath("missing");

  const struct {
    const char *label;
    QString directory;
    QString warning;
  } cases[] = {
      {"no candidate directory: nothing, not the working directory", QString(),
       "Font directory not found: \"\""},
      {"missing directory", missing, "Font directory not found: \"" + missing + "\""},
      {"only OpenType files", otfOnly.path(), "No *.ttf files found in \"" + otfOnly.path() + "\""},
      {"refused file", broken.path(),
       "Failed to load font: \"" + broken.filePath("Broken.ttf") + "\""},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.label);
    // A fresh capture for each row, so that the comparison demands exactly one warning from this
    // call.
    test_support::LogCapture log;
    qtaux_gui_impl::loadFontFiles(c.directory);
    EXPECT_EQ(log.texts(QtWarningMsg), QStringList{c.warning});
  }
}

TEST(CustomFontsLoader, EmptyNameLeavesTheWorkingDirectoryAlone) {
  QTemporaryDir home;
  ASSERT_TRUE(QFile::copy(kSystemFont, home.filePath("Stray.ttf")));
  // The old directory is put back before the check, since the temporary one is deleted at the end
  // of the test.
  const QString before = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(home.path()));
  const int familiesBefore = QFontDatabase::families().size();
  test_support::LogCapture log;
  qtaux_gui_impl::loadFontFiles(QString());
  QDir::setCurrent(before);
  EXPECT_EQ(QFontDatabase::families().size(), familiesBefore);
}

TEST(CustomFontsLoader, LoadsTheShippedFontsBesideTheProgram) {
  const QString shipped = QCoreApplication::applicationDirPath() + "/fonts";
  QDir(shipped).removeRecursively();  // left by an earlier run that did not finish
  EXPECT_EQ(CustomFontsLoader::fontsDirectory(), QString());

  ASSERT_TRUE(QDir().mkpath(shipped));
  // The result is kept and asserted only after the cleanup; asserting here would leave the fonts
  // directory behind for the next run.
  const bool copied = QFile::copy(kSystemFont, shipped + "/Mono.ttf");
  EXPECT_EQ(CustomFontsLoader::fontsDirectory(), shipped);
  test_support::LogCapture log;
  CustomFontsLoader::loadCustomFontsFromDisk();
  QDir(shipped).removeRecursively();
  ASSERT_TRUE(copied);
  EXPECT_TRUE(log.isEmpty()) << log.texts().join('\n').toStdString();
  // The first font this process added.
  EXPECT_EQ(QFontDatabase::applicationFontFamilies(0), QStringList{"DejaVu Sans Mono"});
}

}  // namespace
