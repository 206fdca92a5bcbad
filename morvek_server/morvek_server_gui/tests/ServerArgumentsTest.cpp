/*
 * Checks the functions that turn the server launch form into a command line. The data runs from
 * the form's fields through a check that logs what is wrong, then into an argument list in which
 * the free-text options have been split like shell words. From that list come two further forms:
 * one for starting the process, with password values moved into environment variables, and one for
 * reading, with those values masked. Apart from the single case for the whole configuration, the
 * tests run tables of named rows.
 */
#include <gmock/gmock.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "LogCapture.h"
#include "ServerArguments.h"
#include "ServerLaunchConfig.h"

namespace {

using test_support::LogCapture;

// The text is what a user would type once C++ has undone its own escapes: four backslashes in a
// row of the table are two typed ones, and the splitter turns those into one.
struct SplitCase {
  const char *name;
  QString text;
  QStringList arguments;
};

// White space outside quotes ends an argument, while quotes disappear and join their content to
// whatever touches them. For a"b c"d the word starts with a, takes b, the blank and c from the
// quotes, then d, and comes out as the one argument "ab cd". A pair of quotes with nothing in it
// yields no argument, where a POSIX shell would yield an empty one. Unfinished input is accepted:
// an open quote runs to the end and a last backslash is dropped.
TEST(ServerArgumentsTest, SplitsOtherOptionsLikeAShell) {
  // In the white space row the literal is broken after \x0B on purpose: a hex escape takes every
  // hex digit that follows, so an adjoining c would become part of the character code.
  const SplitCase cases[] = {
      {"path with a blank and a doubled backslash",
       QStringLiteral("--web-root-dir \"/srv/web root\" --log-dir=C:\\\\logs"),
       {QStringLiteral("--web-root-dir"), QStringLiteral("/srv/web root"), QStringLiteral("--log-dir=C:\\logs")}},
      {"two single-quoted stretches make one argument", QStringLiteral("'it''s'"), {QStringLiteral("its")}},
      {"double quotes keep single quotes", QStringLiteral("\"it's 'x'\""), {QStringLiteral("it's 'x'")}},
      {"single quotes keep double quotes", QStringLiteral("'say \"hi\"'"), {QStringLiteral("say \"hi\"")}},
      {"an escaped blank joins two words", QStringLiteral("a\\ b c"), {QStringLiteral("a b"), QStringLiteral("c")}},
      {"a quoted stretch inside a word", QStringLiteral("a\"b c\"d"), {QStringLiteral("ab cd")}},
      {"blanks only", QStringLiteral(" \t\n "), {}},
      {"an empty quoted pair alone", QStringLiteral("''"), {}},
      {"every kind of white space separates",
       QStringLiteral("a\tb\x0B" "c\rd") + QChar(0x85) + u'e' + QChar(0xA0) + u'f' + QChar(0x2003) + u'g',
       {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("e"),
        QStringLiteral("f"), QStringLiteral("g")}},
      {"white space inside quotes stays", QStringLiteral("'a\tb'"), {QStringLiteral("a\tb")}},
      {"an escaped quote is a character", QStringLiteral("\\\"a"), {QStringLiteral("\"a")}},
      {"a backslash at the end adds nothing", QStringLiteral("abc\\"), {QStringLiteral("abc")}},
      {"an unclosed quote runs to the end", QStringLiteral("'a b"), {QStringLiteral("a b")}},
  };
  for (const SplitCase &c : cases) {
    SCOPED_TRACE(c.name);
    // EXPECT rather than ASSERT, so one failing row does not keep the rows after it from running.
    EXPECT_EQ(ServerArguments::splitOptions(c.text), c.arguments);
  }
}

TEST(ServerArgumentsTest, ArgumentsAreListenStorageThenTheSplitOptions) {
  ServerLaunchConfig config;
  config.m_listenHost = QStringLiteral("0.0.0.0");
  config.m_listenPort = 8443;
  config.m_storageDir = QStringLiteral("/var/lib/morvek data");
  config.m_otherOptions = QStringLiteral("--web-root-dir '/srv/web'");
  EXPECT_EQ(ServerArguments::fromConfig(config),
            (QStringList{QStringLiteral("--listen"), QStringLiteral("0.0.0.0:8443"), QStringLiteral("--storage-dir"),
                         QStringLiteral("/var/lib/morvek data"), QStringLiteral("--web-root-dir"),
                         QStringLiteral("/srv/web")}));
}

// The environment is a list of pairs and not a map, so the comparison also notices a changed order
// or a variable that is set twice.
struct SecretCase {
  const char *name;
  QStringList arguments;
  QStringList commandLine;
  QList<QPair<QString, QString>> environment;
};

// An option and its value leave the command line together, whether they are two arguments or
// joined by an equals sign. Only the first equals sign separates: -password=a=b gives the value
// a=b. A repeated option yields one pair with the last value, and an empty value still yields a
// pair. Without any value the option stays where it is, and everything from -- onwards is copied
// as it stands.
TEST(ServerArgumentsTest, SecretOptionsGoToTheEnvironmentNeverToTheCommandLine) {
  // Both names are written out here instead of being taken from the code under test, so renaming a
  // variable there makes the rows fail.
  const QString password = QStringLiteral("MORVEK_PASSWORD");
  const QString passPhrase = QStringLiteral("MORVEK_SSL_PRIVATE_KEY_PASSWORD");
  const SecretCase cases[] = {
      {"no secret", {QStringLiteral("--listen"), QStringLiteral("h:1")}, {QStringLiteral("--listen"), QStringLiteral("h:1")}, {}},
      {"the value after the option",
       {QStringLiteral("--create-admin"), QStringLiteral("--username"), QStringLiteral("admin"),
        QStringLiteral("--password"), QStringLiteral("s3cret word")},
       {QStringLiteral("--create-admin"), QStringLiteral("--username"), QStringLiteral("admin")},
       {{password, QStringLiteral("s3cret word")}}},
      {"one dash and an equals sign, and the pass phrase",
       {QStringLiteral("-password=a=b"), QStringLiteral("--ssl-private-key-password"), QStringLiteral("key phrase"),
        QStringLiteral("--cloud")},
       {QStringLiteral("--cloud")},
       {{password, QStringLiteral("a=b")}, {passPhrase, QStringLiteral("key phrase")}}},
      {"the last value wins", {QStringLiteral("--password"), QStringLiteral("first"), QStringLiteral("--password=last")},
       {}, {{password, QStringLiteral("last")}}},
      {"an empty value", {QStringLiteral("--password=")}, {}, {{password, QString()}}},
      {"the switch is no secret", {QStringLiteral("--change-password"), QStringLiteral("-change-password")},
       {QStringLiteral("--change-password"), QStringLiteral("-change-password")}, {}},
      {"an option without its value stays for the server to refuse", {QStringLiteral("--password")},
       {QStringLiteral("--password")}, {}},
      {"nothing after -- is an option", {QStringLiteral("--"), QStringLiteral("--password"), QStringLiteral("x")},
       {QStringLiteral("--"), QStringLiteral("--password"), QStringLiteral("x")}, {}},
  };
  for (const SecretCase &c : cases) {
    SCOPED_TRACE(c.name);
    const ServerArguments::Launch launch = ServerArguments::withSecretsInTheEnvironment(c.arguments);
    // Both halves need checking: a value taken off the command line but not handed on would be
    // lost, and one handed on but not taken off would still be visible there.
    EXPECT_EQ(launch.arguments, c.commandLine);
    EXPECT_EQ(launch.environment, c.environment);
  }
}

// Each expected line ends with a blank, because a blank follows every argument, the last one
// included.
struct DisplayCase {
  const char *name;
  QStringList arguments;
  QString line;
};

// The option stays readable and only its value becomes ***. A masked value gets no quotes even if
// it contains a blank, so "a b" after the key option also shows as ***, whereas the ordinary
// argument /a b is quoted. A password option in last place has nothing to mask. --change-password
// takes no value, so the argument after it must remain visible.
TEST(ServerArgumentsTest, DisplayLineQuotesBlanksAndMasksPasswords) {
  const DisplayCase cases[] = {
      {"plain arguments and one with a blank",
       {QStringLiteral("--listen"), QStringLiteral("127.0.0.1:7777"), QStringLiteral("--storage-dir"),
        QStringLiteral("/a b")},
       QStringLiteral("--listen 127.0.0.1:7777 --storage-dir '/a b' ")},
      {"value after the password option",
       {QStringLiteral("--password"), QStringLiteral("s3cret"), QStringLiteral("--username"), QStringLiteral("admin")},
       QStringLiteral("--password *** --username admin ")},
      {"one dash", {QStringLiteral("-password"), QStringLiteral("s3cret")}, QStringLiteral("-password *** ")},
      {"value after an equals sign", {QStringLiteral("--password=s3cret")}, QStringLiteral("--password=*** ")},
      {"key pass phrase with one dash and equals", {QStringLiteral("-ssl-private-key-password=a b")},
       QStringLiteral("-ssl-private-key-password=*** ")},
      {"key pass phrase with a blank",
       {QStringLiteral("--ssl-private-key-password"), QStringLiteral("a b"), QStringLiteral("--cloud")},
       QStringLiteral("--ssl-private-key-password *** --cloud ")},
      {"the switch takes no value",
       {QStringLiteral("--change-password"), QStringLiteral("--username"), QStringLiteral("admin"),
        QStringLiteral("--password"), QStringLiteral("x")},
       QStringLiteral("--change-password --username admin --password *** ")},
      {"the switch with one dash", {QStringLiteral("-change-password"), QStringLiteral("--cloud")},
       QStringLiteral("-change-password --cloud ")},
      {"a password option at the end", {QStringLiteral("--password")}, QStringLiteral("--password ")},
      {"a value that only looks like a password option", {QStringLiteral("password"), QStringLiteral("x")},
       QStringLiteral("password x ")},
  };
  for (const DisplayCase &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ServerArguments::displayLine(c.arguments), c.line);
  }
}

// The port is text, as typed into the form, so that rows can hold input that is no number at all.
struct FormCase {
  const char *name;
  QString host;
  QString port;
  QString storageDir;
  // Empty when the form passes.
  QString message;
};

// Each failing row has exactly one bad field, so the expected message can only come from the check
// of that field.
TEST(ServerArgumentsTest, FormCheckLogsTheFirstProblem) {
  // Owns the paths used below and removes the directory when it goes out of scope, so it has to
  // outlive the loop over the rows.
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("plain-file"));
  {
    // Opening for writing creates the file, and the end of the block closes it. If that fails the
    // test stops, since the row with a file as storage directory needs a file that exists.
    QFile plain(file);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  }
  // Only a path is built here and nothing is created, because the form must accept a directory
  // that is still to be made.
  const QString missing = dir.filePath(QStringLiteral("not-yet"));
  const QString ok = dir.path();
  // The port rows sit on both sides of the limits: 1 and 65535 pass, 0 and 65536 do not. An IPv6
  // address needs eight groups unless a double colon, allowed once, stands for the missing ones:
  // fe80::1:2 passes, seven plain groups fail. Of the host names, localhost passes in any case and
  // example.org is refused.
  const FormCase cases[] = {
      {"localhost in any case", QStringLiteral("LocalHost"), QStringLiteral("7777"), ok, {}},
      {"IPv4", QStringLiteral("192.168.1.10"), QStringLiteral("1"), ok, {}},
      {"IPv6 loopback", QStringLiteral("::1"), QStringLiteral("65535"), ok, {}},
      {"eight IPv6 groups", QStringLiteral("fe80:0:0:0:1:2:3:4"), QStringLiteral("7777"), ok, {}},
      {"compressed in the middle", QStringLiteral("fe80::1:2"), QStringLiteral("7777"), ok, {}},
      {"IPv6 any", QStringLiteral("::"), QStringLiteral("7777"), ok, {}},
      {"a directory that does not exist yet", QStringLiteral("0.0.0.0"), QStringLiteral("7777"), missing, {}},
      {"no host", {}, QStringLiteral("7777"), ok, QStringLiteral("Listen host is not specified.")},
      {"three IPv4 groups", QStringLiteral("10.0.0"), QStringLiteral("7777"), ok,
       QStringLiteral("Invalid listen host ip address: \"10.0.0\"")},
      {"a trailing dot", QStringLiteral("10.0.0.1."), QStringLiteral("7777"), ok,
       QStringLiteral("Invalid listen host ip address: \"10.0.0.1.\"")},
      {"a group above 255", QStringLiteral("10.0.0.256"), QStringLiteral("7777"), ok,
       QStringLiteral("Invalid listen host ip address: \"10.0.0.256\"")},
      {"two double colons", QStringLiteral("fe80::1::2"), QStringLiteral("7777"), ok,
       QStringLiteral("Invalid listen host ip address: \"fe80::1::2\"")},
      {"nine IPv6 groups", QStringLiteral("1:2:3:4:5:6:7:8:9"), QStringLiteral("7777"), ok,
       QStringLiteral("Invalid listen host ip address: \"1:2:3:4:5:6:7:8:9\"")},
      {"seven IPv6 groups uncompressed", QStringLiteral("1:2:3:4:5:6:7"), QStringLiteral("7777"), ok,
       QStringLiteral("Invalid listen host ip address: \"1:2:3:4:5:6:7\"")},
      {"a host name", QStringLiteral("example.org"), QStringLiteral("7777"), ok,
       QStringLiteral("Invalid listen host ip address: \"example.org\"")},
      {"no port", QStringLiteral("localhost"), {}, ok, QStringLiteral("Listen port is not specified.")},
      {"port 0", QStringLiteral("localhost"), QStringLiteral("0"), ok, QStringLiteral("Invalid port: \"0\"")},
      {"port 65536", QStringLiteral("localhost"), QStringLiteral("65536"), ok,
       QStringLiteral("Invalid port: \"65536\"")},
      {"port of letters", QStringLiteral("localhost"), QStringLiteral("abc"), ok,
       QStringLiteral("Invalid port: \"abc\"")},
      {"port with a sign", QStringLiteral("localhost"), QStringLiteral("+80"), ok,
       QStringLiteral("Invalid port: \"+80\"")},
      {"no storage directory", QStringLiteral("localhost"), QStringLiteral("7777"), {},
       QStringLiteral("Storage directory is not specified.")},
      {"a file as storage directory", QStringLiteral("localhost"), QStringLiteral("7777"), file,
       QStringLiteral("Specified storage directory is not a directory: \"%1\"").arg(file)},
  };
  for (const FormCase &c : cases) {
    SCOPED_TRACE(c.name);
    // A new capture for each row, made before the call, so that messages of an earlier row are not
    // counted.
    LogCapture log;
    // An empty expected message doubles as the expected result true.
    EXPECT_EQ(ServerArguments::validateForm(c.host, c.port, c.storageDir), c.message.isEmpty());
    if (c.message.isEmpty()) {
      // A form that passes must also be silent; on failure the captured texts are printed to show
      // what was logged.
      EXPECT_TRUE(log.isEmpty()) << log.texts().join(u'\n').toStdString();
    } else {
      // The first comparison rules out further messages beside the expected one, the second
      // demands that it was logged as critical: the same text as a warning would fail.
      EXPECT_EQ(log.texts(), QStringList{c.message});
      EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{c.message});
    }
  }
}

}  // namespace
