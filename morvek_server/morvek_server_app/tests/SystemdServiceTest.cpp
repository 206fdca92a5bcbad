/*
 * Checks how SystemdService escapes text for a unit and its environment file. The first two tests
 * compare single words and one assignment with exact strings. The last one writes a whole unit to
 * disk and lets systemd-analyze judge it, so it needs that tool on the machine.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "SystemdService.h"

namespace {

TEST(SystemdServiceTest, ExecStartWordsAreQuotedAsSystemdSplitsThem) {
  struct Case {
    QString word;
    bool isProgramPath;
    QString quoted;
  };
  // Blanks, quotes and backslashes put a word in quotes, while a percent or dollar sign is only
  // doubled: 100% becomes 100%%. An empty word needs "" or it would vanish from the command line,
  // and a lone ; is escaped because systemd takes it as the separator between two commands.
  const std::vector<Case> cases = {
      {QStringLiteral("--listen"), false, QStringLiteral("--listen")},
      {QString(), false, QStringLiteral("\"\"")},
      {QStringLiteral("a b"), false, QStringLiteral("\"a b\"")},
      {QStringLiteral("say \"hi\""), false, QStringLiteral("\"say \\\"hi\\\"\"")},
      {QStringLiteral("C:\\dir"), false, QStringLiteral("\"C:\\\\dir\"")},
      {QStringLiteral("it's"), false, QStringLiteral("\"it's\"")},
      {QStringLiteral("100%"), false, QStringLiteral("100%%")},
      {QStringLiteral("$HOME"), false, QStringLiteral("$$HOME")},
      // systemd substitutes no variables in the program path, but specifiers everywhere.
      {QStringLiteral("/opt/$x/%h/prog"), true, QStringLiteral("/opt/$x/%%h/prog")},
      {QStringLiteral("/opt/my dir/prog"), true, QStringLiteral("\"/opt/my dir/prog\"")},
      {QStringLiteral(";"), false, QStringLiteral("\\;")},
      {QStringLiteral("two\nlines"), false, QStringLiteral("\"two\\nlines\"")},
  };
  for (const Case &testCase : cases) {
    SCOPED_TRACE(testCase.word.toStdString());
    EXPECT_EQ(SystemdService::quoteExecWord(testCase.word, testCase.isProgramPath),
              testCase.quoted);
  }
}

TEST(SystemdServiceTest, TheEnvironmentLineKeepsTheValueLiterally) {
  // Inside the quotes a backslash goes before each quote, backslash, dollar and backtick, so $c is
  // written as \$c. The line brings its own newline.
  EXPECT_EQ(
      SystemdService::environmentLine(QStringLiteral("K"), QStringLiteral("a \"b\" \\ $c `d`")),
      QStringLiteral("K=\"a \\\"b\\\" \\\\ \\$c \\`d\\`\"\n"));
}

// systemd-analyze verify loads the unit as systemd would: it resolves the specifiers and
// checks that the program exists, so a wrongly escaped path or a broken quote fails it.
TEST(SystemdServiceTest, SystemdAcceptsTheUnitOfAProgramInAnAwkwardPath) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const QString awkward = root.filePath(QStringLiteral("dir with %h and $HOME"));
  ASSERT_TRUE(QDir().mkpath(awkward));
  const QString program = awkward + QStringLiteral("/morvek_server_app");
  // QFile::copy takes the permissions along, so the copy is executable, as the program of a unit
  // must be.
  ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/true"), program));
  const QString unitPath = root.filePath(QStringLiteral("MorvekServer.service"));
  QFile unit(unitPath);
  ASSERT_TRUE(unit.open(QIODevice::WriteOnly));
  unit.write(SystemdService::unitText(
                 program,
                 {QStringLiteral("--storage-dir"), QStringLiteral("./st %h $HOME \"q\" \\ it's"),
                  QStringLiteral("--listen=127.0.0.1:7777")},
                 awkward, root.filePath(QStringLiteral("MorvekServer.env")))
                 .toUtf8());
  unit.close();

  QProcess verify;
  verify.start(QStringLiteral("systemd-analyze"),
               {QStringLiteral("verify"), QStringLiteral("--man=no"), unitPath});
  ASSERT_TRUE(verify.waitForFinished(120000));
  // Standard error is read here only if the exit code is wrong; after an exit code of 0 the next
  // check still sees all of it, so even a warning fails the test.
  EXPECT_EQ(verify.exitCode(), 0) << verify.readAllStandardError().toStdString();
  EXPECT_TRUE(verify.readAllStandardError().isEmpty());
}

}  // namespace
