/*
 * Tests the directory walk on small trees built in a temporary directory for each test. Most
 * results are gathered by a helper that turns entries into paths relative to the root, so the
 * expected lists don't depend on where the tree lies. The order among siblings is left open:
 * contents are compared sorted, and the depth-first order is checked on its own.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "FileTreeIterator.h"

namespace {

class FileTreeIteratorTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

  QString root() const { return m_dir.path(); }

  void makeFile(const QString &relative) {
    QFile file(root() + "/" + relative);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  void makeDir(const QString &relative) { ASSERT_TRUE(QDir(root()).mkpath(relative)); }
  void makeLink(const QString &target, const QString &relative) {
    ASSERT_TRUE(QFile::link(target, root() + "/" + relative));
  }

  // The walk as paths relative to the root ("." for the root itself), bounded so that a
  // walk that never ends fails instead of hanging.
  QStringList walk(FileTreeIterator it) {
    QStringList paths;
    const QDir base(root());
    for (int i = 0; i < 1000; ++i) {
      const QFileInfo entry = it.next();
      // An entry with an empty path is the iterator's end mark.
      if (entry.filePath().isEmpty()) {
        return paths;
      }
      paths.append(base.relativeFilePath(entry.filePath()));
    }
    ADD_FAILURE() << "walk did not end";
    return paths;
  }

  QTemporaryDir m_dir;
};

// Every directory comes before its contents, and its contents before its later siblings.
void expectPreOrder(const QStringList &paths) {
  for (qsizetype i = 0; i < paths.size(); ++i) {
    const QString prefix = paths[i] + "/";
    qsizetype j = i + 1;
    // Moves j to the first path outside paths[i]. For "sub", "sub/b.txt", "other" and i = 0 it
    // stops at 2, and a "sub/" path from there on is an error. The root needs its own case because
    // relative paths don't start with "./".
    while (j < paths.size() && (paths[i] == "." || paths[j].startsWith(prefix))) {
      ++j;
    }
    for (qsizetype k = j; k < paths.size(); ++k) {
      EXPECT_FALSE(paths[k].startsWith(prefix)) << paths[k].toStdString() << " after siblings";
    }
  }
}

TEST_F(FileTreeIteratorTest, WalksDepthFirstWithoutHiddenEntries) {
  makeFile("a.txt");
  makeDir("sub/deeper");
  makeFile("sub/b.txt");
  makeFile("sub/deeper/c.txt");
  makeDir("other");
  makeFile("other/d.txt");
  // Neither the hidden file nor the hidden directory may appear, and e.txt, though not hidden by
  // its own name, must be missing along with its directory.
  makeFile(".hidden");
  makeDir(".hiddendir");
  makeFile(".hiddendir/e.txt");

  const QStringList paths = walk(FileTreeIterator({root()}));
  QStringList sorted = paths;
  sorted.sort();
  EXPECT_EQ(sorted, (QStringList{".", "a.txt", "other", "other/d.txt", "sub", "sub/b.txt",
                                 "sub/deeper", "sub/deeper/c.txt"}));
  EXPECT_EQ(paths.first(), ".");
  expectPreOrder(paths);
}

TEST_F(FileTreeIteratorTest, CopiesStartOverAndMissingRootsEndAtOnce) {
  makeFile("a.txt");
  // The missing root is passed over, and a root that is a file is returned as an entry itself.
  FileTreeIterator iterator({root() + "/missing", root() + "/a.txt"});
  const QFileInfo first = iterator.next();
  EXPECT_EQ(first.fileName(), "a.txt");
  // Copied after the only entry was taken. The copy still yields it, so it keeps the roots and not
  // the position.
  const FileTreeIterator copy(iterator);
  EXPECT_TRUE(iterator.next().filePath().isEmpty());
  // Asking again after the end gives the end mark again.
  EXPECT_TRUE(iterator.next().filePath().isEmpty());
  EXPECT_EQ(walk(copy), QStringList{"a.txt"});

  EXPECT_TRUE(FileTreeIterator({root() + "/missing"}).next().filePath().isEmpty());
  EXPECT_TRUE(FileTreeIterator({}).next().filePath().isEmpty());
}

TEST_F(FileTreeIteratorTest, LinkCyclesEndButOtherDirectoryLinksAreFollowed) {
  makeFile("a.txt");
  makeDir("sub");
  makeFile("sub/b.txt");
  makeLink(root(), "sub/loop");           // back to the root: returned, not entered
  makeLink(root() + "/sub", "sublink");  // a second way into sub: entered

  QStringList paths = walk(FileTreeIterator({root()}));
  paths.sort();
  // sublink/loop also leads back to the root and is listed but not entered. What stops the walk is
  // a link to a directory it is already inside, not one met before: b.txt appears under both sub
  // and sublink.
  EXPECT_EQ(paths, (QStringList{".", "a.txt", "sub", "sub/b.txt", "sub/loop", "sublink",
                                "sublink/b.txt", "sublink/loop"}));
}

}  // namespace
