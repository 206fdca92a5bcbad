/*
 * Checks Opts, a tree of named texts addressed by slash-separated paths. The tests cover writing
 * and replacing by path, reading a text as a bool or a 16-bit number, the text forms the writers
 * store, and the JSON form without passwords. The typed getters are driven by a table that pairs
 * each stored text with the expected value and log message.
 */
#include <gmock/gmock.h>

#include <QJsonObject>
#include <optional>

#include "LogCapture.h"
#include "Opts.h"

namespace {

using test_support::LogCapture;

TEST(OptsTest, PathsWriteChildrenAndReplaceInPlace) {
  Opts opts;
  opts.setString(QStringLiteral("a"), QStringLiteral("1"));
  opts.setString(QStringLiteral("child/x"), QStringLiteral("2"));
  opts.setString(QStringLiteral("b"), QStringLiteral("3"));
  // Written after "b" on purpose: the new value must take the old place of "a", so the order stays
  // a, b.
  opts.setString(QStringLiteral("a"), QStringLiteral("4"));
  opts.setString(QStringLiteral("child/deeper/y"), QStringLiteral("5"));

  // Only "a" and "b" count here, because a path with a slash stores its value in a child.
  ASSERT_EQ(opts.values().size(), 2);
  EXPECT_EQ(opts.values().entries().at(0), qMakePair(QStringLiteral("a"), QStringLiteral("4")));
  EXPECT_EQ(opts.values().entries().at(1), qMakePair(QStringLiteral("b"), QStringLiteral("3")));
  // "child/x" and "child/deeper/y" were written separately but must end up under one shared child.
  ASSERT_EQ(opts.children().size(), 1U);
  EXPECT_EQ(opts.children().front().name, QStringLiteral("child"));
  EXPECT_EQ(opts.getString(QStringLiteral("child/x")), QStringLiteral("2"));
  EXPECT_EQ(opts.getString(QStringLiteral("child/deeper/y")), QStringLiteral("5"));
  // Names compare exactly, and a missing child finds nothing.
  EXPECT_EQ(opts.getString(QStringLiteral("A"), QStringLiteral("none")), QStringLiteral("none"));
  // Neither a missing child on the way nor a child's own name used as a value name finds a text,
  // so both give the default.
  EXPECT_EQ(opts.getString(QStringLiteral("missing/x"), QStringLiteral("none")), QStringLiteral("none"));
  EXPECT_EQ(opts.getString(QStringLiteral("child"), QStringLiteral("none")), QStringLiteral("none"));
}

// One row of the getter table. Bools are held as 0 and 1 in the int members so that both getters
// fit the same table.
struct GetterCase {
  const char *name;
  // No value means the path is never written, which gives the default silently. A stored empty
  // text is different: for a bool it gives the default but is logged.
  std::optional<QString> stored;
  bool isBool;
  int defaultValue;
  int expected;
  QString critical;  // empty: no message at all
};

TEST(OptsTest, TypedGettersReadTheirTextOrLogAndGiveTheDefault) {
  const QString path = QStringLiteral("group/m_value");
  // The messages show the text after clean-up: " yes " is reported as "YES" and " -1 " as "-1". A
  // quint16 ends at 65535, so "70000" must give the default 7777, not the wrapped value 4464.
  const GetterCase cases[] = {
      {"absent bool", std::nullopt, true, 1, 1, {}},
      {"lower case with blanks", QStringLiteral("  true \t"), true, 0, 1, {}},
      {"mixed case false", QStringLiteral("False"), true, 1, 0, {}},
      {"yes", QStringLiteral(" yes "), true, 1, 1,
       QStringLiteral("Invalid strValue: \"YES\" ; TRUE or FALSE expected.")},
      {"empty bool", QString(), true, 0, 0, QStringLiteral("Invalid strValue: \"\" ; TRUE or FALSE expected.")},
      {"absent port", std::nullopt, false, 7777, 7777, {}},
      {"port with blanks", QStringLiteral(" 8080 "), false, 7777, 8080, {}},
      {"highest port", QStringLiteral("65535"), false, 7777, 65535, {}},
      {"zero", QStringLiteral("0"), false, 7777, 0, {}},
      {"above 16 bits", QStringLiteral("70000"), false, 7777, 7777,
       QStringLiteral("Cannot parse string \"70000\" as  quint16  (found by name \"group/m_value\" ); "
                      "Default value will be returned: 7777 .")},
      {"minus one", QStringLiteral(" -1 "), false, 7777, 7777,
       QStringLiteral("Cannot parse string \"-1\" as  quint16  (found by name \"group/m_value\" ); "
                      "Default value will be returned: 7777 .")},
      {"not a number", QStringLiteral("80a"), false, 1, 1,
       QStringLiteral("Cannot parse string \"80a\" as  quint16  (found by name \"group/m_value\" ); "
                      "Default value will be returned: 1 .")},
  };
  for (const GetterCase &row : cases) {
    // Adds the row's name to a failure message, since all rows share the same checks.
    SCOPED_TRACE(row.name);
    Opts opts;
    if (row.stored) {
      opts.setString(path, *row.stored);
    }
    // Created after the store is filled, just before the read whose messages are checked.
    LogCapture capture;
    // The default is narrowed to quint16 here, so a port row needs a default between 0 and 65535.
    const int value = row.isBool ? int(opts.getBool(path, row.defaultValue != 0))
                                 : int(opts.getUInt16(path, quint16(row.defaultValue)));
    EXPECT_EQ(value, row.expected);
    // A row without a message requires that nothing was captured at all; the other rows compare
    // the critical messages only.
    if (row.critical.isEmpty()) {
      EXPECT_TRUE(capture.isEmpty()) << capture.texts().join(u'\n').toStdString();
    } else {
      EXPECT_EQ(capture.texts(QtCriticalMsg), QStringList{row.critical});
    }
  }
}

TEST(OptsTest, WritersGiveTheStoredTextForms) {
  Opts opts;
  opts.setBool(QStringLiteral("on"), true);
  opts.setBool(QStringLiteral("off"), false);
  opts.setUInt16(QStringLiteral("port"), 65535);
  // Bools are stored in upper case, and the port as plain decimal digits, here with the largest
  // quint16.
  EXPECT_EQ(opts.getString(QStringLiteral("on")), QStringLiteral("TRUE"));
  EXPECT_EQ(opts.getString(QStringLiteral("off")), QStringLiteral("FALSE"));
  EXPECT_EQ(opts.getString(QStringLiteral("port")), QStringLiteral("65535"));
}

TEST(OptsTest, JsonLeavesOutEveryNameHoldingPassword) {
  Opts opts;
  // The match ignores case and may fall anywhere in a name, so "sslPrivateKeyPassWord" and
  // "PASSWORDS_kept" are left out while "pass" stays. Children are filtered too: "child" remains,
  // but only with its m_host.
  opts.setString(QStringLiteral("password"), QStringLiteral("s1"));
  opts.setString(QStringLiteral("sslPrivateKeyPassWord"), QStringLiteral("s2"));
  opts.setString(QStringLiteral("PASSWORDS_kept"), QStringLiteral("s3"));
  opts.setString(QStringLiteral("pass"), QStringLiteral("visible"));
  opts.setString(QStringLiteral("child/m_password"), QStringLiteral("s4"));
  opts.setString(QStringLiteral("child/m_host"), QStringLiteral("h"));

  const QJsonObject expected{{QStringLiteral("pass"), QStringLiteral("visible")},
                             {QStringLiteral("child"), QJsonObject{{QStringLiteral("m_host"), QStringLiteral("h")}}}};
  EXPECT_EQ(opts.toJson(), expected);
}

}  // namespace
