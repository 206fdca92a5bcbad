/*
 * Checks how a ConfigSections list sorts, drops duplicates, merges, copies, compares, takes a
 * saved section and turns into JSON. The tests build their lists from TestSection objects made by
 * section(), and many compare the outcome as flat "class=text" strings from describe(). Since one
 * C++ type plays several section classes, the class name string alone decides which entries count
 * as the same.
 */
#include <gmock/gmock.h>

#include <QJsonArray>
#include <QJsonObject>

#include "ConfigSections.h"
#include "LogCapture.h"
#include "TestSection.h"

namespace {

using test_support::LogCapture;

// The sub key is the class name in lower case, so "X" gets "x", which the copy and JSON tests rely
// on. The caller gets a raw pointer from new; the tests pass it straight to a ConfigSections and
// never delete it.
TestSection *section(const QString &className, const QString &text) {
  auto *made = new TestSection(className, className.toLower());
  made->m_text = text;
  return made;
}

QStringList describe(const ConfigSections &sections) {
  QStringList result;
  for (qsizetype i = 0; i < sections.size(); ++i) {
    // The cast is unchecked and holds only because these tests put nothing but TestSection objects
    // into their lists.
    const auto &one = static_cast<const TestSection &>(sections.at(i));
    result.append(one.className() + QLatin1Char('=') + one.m_text);
  }
  return result;
}

TEST(ConfigSectionsTest, KeepsTheFirstOfEachClassNameOrderedByUtf16CodeUnits) {
  const ConfigSections sections({section(QStringLiteral("b"), QStringLiteral("1")),
                                 section(QStringLiteral("B"), QStringLiteral("2")),
                                 section(QStringLiteral("b"), QStringLiteral("3")),
                                 section(QStringLiteral("a"), QStringLiteral("4"))});
  // "B" is U+0042, "a" is U+0061 and "b" is U+0062, so the upper case name sorts first. Of the two
  // "b" sections the one with text "1" came first and stays; "3" is dropped.
  EXPECT_EQ(describe(sections), (QStringList{QStringLiteral("B=2"), QStringLiteral("a=4"), QStringLiteral("b=1")}));
  // Lookup respects case: the list holds "a" but no "A".
  EXPECT_EQ(sections.findByClassName(QStringLiteral("A")), nullptr);
  ASSERT_NE(sections.findByClassName(QStringLiteral("a")), nullptr);
}

TEST(ConfigSectionsTest, MergeLetsThePrimaryWinAndAddsWhatItLacks) {
  const ConfigSections primary({section(QStringLiteral("Y"), QStringLiteral("primary"))});
  const ConfigSections secondary({section(QStringLiteral("Z"), QStringLiteral("secondary")),
                                  section(QStringLiteral("Y"), QStringLiteral("secondary")),
                                  section(QStringLiteral("X"), QStringLiteral("secondary"))});
  const ConfigSections merged = ConfigSections::merge(primary, secondary);
  // Y is in both lists and keeps the primary's text, while X and Z come from the secondary and are
  // sorted in around it. Y therefore sits at index 1, which the address check below uses.
  EXPECT_EQ(describe(merged), (QStringList{QStringLiteral("X=secondary"), QStringLiteral("Y=primary"),
                                           QStringLiteral("Z=secondary")}));
  // Clones: the sources keep their own sections.
  EXPECT_NE(&merged.at(1), &primary.at(0));
}

TEST(ConfigSectionsTest, CopiesAreDeepAndEqualityIgnoresTheSubKey) {
  ConfigSections original({section(QStringLiteral("X"), QStringLiteral("one"))});
  const ConfigSections copy = original;
  EXPECT_EQ(copy, original);

  // Changing the original after the copy was taken shows that the two lists share no section: the
  // copy must still read "one".
  static_cast<TestSection &>(original.at(0)).m_text = QStringLiteral("two");
  EXPECT_EQ(describe(copy), QStringList{QStringLiteral("X=one")});
  EXPECT_FALSE(copy == original);

  // Same class name and text as the original but a different sub key, which TestSection::isEqual
  // does not look at.
  auto *otherKey = new TestSection(QStringLiteral("X"), QStringLiteral("another key"));
  otherKey->m_text = QStringLiteral("two");
  EXPECT_EQ(ConfigSections({otherKey}), original);
  // Copying, unlike comparing, does carry the sub key over: "another key" must become "x".
  TestSection taker(QStringLiteral("X"), QStringLiteral("another key"));
  taker.copyFrom(original.at(0));
  EXPECT_EQ(taker.subKey(), QStringLiteral("x"));
  EXPECT_EQ(taker.m_text, QStringLiteral("two"));
  // One list has an extra section, the next differs only in its class name; either difference must
  // break equality.
  EXPECT_FALSE(ConfigSections({section(QStringLiteral("X"), QStringLiteral("two")),
                               section(QStringLiteral("Y"), QStringLiteral("two"))}) == original);
  EXPECT_FALSE(ConfigSections({section(QStringLiteral("W"), QStringLiteral("two"))}) == original);
}

TEST(ConfigSectionsTest, SavingIntoAListReplacesItsSectionOrLogsAMissingClass) {
  ConfigSections sections({section(QStringLiteral("X"), QStringLiteral("old"))});
  TestSection edited(QStringLiteral("X"), QStringLiteral("x"));
  // The edited section is a separate object, so its text reaches the list only through saveTo.
  edited.m_text = QStringLiteral("new");
  edited.saveTo(sections);
  EXPECT_EQ(describe(sections), QStringList{QStringLiteral("X=new")});

  LogCapture capture;
  const TestSection unknown(QStringLiteral("Unknown"), QStringLiteral("u"));
  unknown.saveTo(sections);
  // A class the list does not hold must not be added; the list stays as it was and one critical
  // message names the class. The message is compared whole, so its blanks and quotes count.
  EXPECT_EQ(describe(sections), QStringList{QStringLiteral("X=new")});
  EXPECT_EQ(capture.texts(QtCriticalMsg),
            QStringList{QStringLiteral("ConfigSection type is not registered:  \"Unknown\" . Use "
                                       "ApplicationConfig::register* methods to register this "
                                       "ConfigSection type.")});
}

TEST(ConfigSectionsTest, JsonNamesEachSectionWithItsOptions) {
  const ConfigSections sections({section(QStringLiteral("X"), QStringLiteral("t"))});
  // The test sets only m_text; "FALSE" and "7777" are the defaults that TestSection loads in its
  // constructor. Flags and ports appear as JSON strings, and the path "nested/m_port" becomes an
  // object inside an object.
  const QJsonObject options{{QStringLiteral("m_text"), QStringLiteral("t")},
                            {QStringLiteral("m_flag"), QStringLiteral("FALSE")},
                            {QStringLiteral("nested"), QJsonObject{{QStringLiteral("m_port"), QStringLiteral("7777")}}}};
  const QJsonArray expected{QJsonObject{{QStringLiteral("subKey"), QStringLiteral("x")},
                                        {QStringLiteral("className"), QStringLiteral("X")},
                                        {QStringLiteral("subsystemConfig"), options}}};
  EXPECT_EQ(sections.toJson(), expected);
}

}  // namespace
