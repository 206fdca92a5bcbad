/*
 * Feeds small JSON texts to JsonReader and compares both the value it returns and the errors it
 * collects. The reader parses in its constructor, and later reads add to the same error list, so a
 * failure shows up there and not as an exception. Path lookup is tested first, and the string and
 * integer reads are then tested with single keys. The exact error texts are part of what is
 * checked.
 */
#include <QJsonObject>
#include <QJsonValue>
#include <gtest/gtest.h>

#include "JsonReader.h"
#include "LogCapture.h"

namespace {

using Mode = JsonReader::StringReadMode;

struct PathCase {
  const char *json;
  const char *path;
  // A null value and an Undefined one are different here. A path that fails gives null plus an
  // error, while a missing last key, as in "a.c", gives Undefined and no error.
  QJsonValue expected;
  const char *error;  // nullptr: no error
};

// A path is followed from the root one part at a time: in {"a":{"b":[10,20]}}, "a.b[1]" goes to a,
// then b, then item 1, which is 20. The container decides what a bracketed number means, so on an
// object "a[1]" reads the key "1". An array also answers to "length", which must end the path.
TEST(JsonReaderTest, ValueAtFollowsPathsAndRecordsExactErrors) {
  const PathCase cases[] = {
      {"[1,2,3]", "length", QJsonValue(3), nullptr},
      {"[1,2,3]", "[0]", QJsonValue(1), nullptr},
      {"[1,2,3]", "[3]", QJsonValue(), "Index out of bounds: [3]"},
      {R"([{"name":"n"}])", "[0].name", QJsonValue("n"), nullptr},
      {R"({"a":{"b":[10,20]}})", "a.b[1]", QJsonValue(20), nullptr},
      {R"({"a":{"b":[10,20]}})", "a.b.length", QJsonValue(2), nullptr},
      {R"({"a":{"b":[10,20]}})", "a.b.length.x", QJsonValue(),
       "The \"length\" must be last part in path: a.b.length.x"},
      {R"({"a":{"b":[10,20]}})", "a.c.d", QJsonValue(), "Cannot traverse further: a.c.d"},
      {R"({"a":{"b":[10,20]}})", "a.b.x", QJsonValue(), "Invalid index, integer expected: a.b.x"},
      {R"({"a":{"b":[10,20]}})", "a.b[99999999999]", QJsonValue(),
       "Invalid index, integer expected: a.b[99999999999]"},
      {R"({"a":{"b":[10,20]}})", "a.c", QJsonValue(QJsonValue::Undefined), nullptr},
      {R"({"a":{"1":"one"}})", "a[1]", QJsonValue("one"), nullptr},
      {R"({"a":[5,6]})", " a [ 1 ] ", QJsonValue(6), nullptr},
      {R"({"a":[[1,2],[3,4]]})", "a[1][0]", QJsonValue(3), nullptr},
      {R"({"a":1})", "", QJsonValue(QJsonObject{{"a", 1}}), nullptr},
      {R"({"a":1})", "   ", QJsonValue(QJsonObject{{"a", 1}}), nullptr},
      {R"({"a":1})", "a..b", QJsonValue(), "Empty path part encountered: a..b"},
      {R"({"a":1})", "a.", QJsonValue(), "Empty path part encountered: a."},
      {R"({"a":1})", ".a", QJsonValue(), "Empty path part encountered: .a"},
      {R"({"a":1})", "a.[0]", QJsonValue(), "Empty path part before array index: a.[0]"},
      {R"({"a":1})", "a]", QJsonValue(), "Invalid path format, \"[\" expected: a]"},
      {R"({"a":1})", "a[-1]", QJsonValue(), "Positive integer expected: a[-1]"},
      {R"({"a":1})", "a[x]", QJsonValue(), "Positive integer expected: a[x]"},
      {R"({"a":1})", "a[]", QJsonValue(), "Positive integer expected: a[]"},
      {R"({"a":1})", "1a", QJsonValue(), "Invalid JSON key encountered: 1a"},
      {R"({"a":1})", "a-b", QJsonValue(), "Invalid JSON key encountered: a-b"},
      {"no json", "a", QJsonValue(), "Cannot traverse further: a"},
  };
  for (const PathCase &c : cases) {
    SCOPED_TRACE(std::string(c.json) + " / " + c.path);
    JsonReader reader(c.json);
    // The constructor may already have recorded a parse error, as for "no json", so only the
    // errors that valueAt adds are compared.
    const qsizetype errorsBefore = reader.errors().size();
    EXPECT_EQ(reader.valueAt(c.path), c.expected);
    const QStringList added = reader.errors().texts().mid(errorsBefore);
    if (c.error) {
      // Comparing the whole list also proves that a bad path is reported once, with no second
      // error from a later part.
      EXPECT_EQ(added, QStringList{c.error});
    } else {
      EXPECT_TRUE(added.isEmpty()) << added.join("; ").toStdString();
    }
  }
}

TEST(JsonReaderTest, ConstructorRecordsUnusableDocuments) {
  {
    JsonReader reader("{\"a\":");
    // This has to stop the test on failure, because the next line reads item 0.
    ASSERT_EQ(reader.errors().size(), 1);
    // Only the presence of a parse message is checked, not its wording.
    EXPECT_FALSE(reader.errors().texts().at(0).isEmpty());
    // An empty path returns the root, null here, and records nothing, so the list checked below
    // holds just the two errors of readString.
    EXPECT_EQ(reader.valueAt(""), QJsonValue());
    // The null root: a path cannot traverse it, and the read then also misses its text.
    EXPECT_EQ(reader.readString("token", Mode::TrimmedNotBlank), QString());
    EXPECT_EQ(reader.errors().texts().mid(1),
              (QStringList{"Cannot traverse further: token", "The \"token\" is required"}));
  }
  {
    JsonReader reader("{}");
    EXPECT_FALSE(reader.hasErrors());
  }
}

struct StringCase {
  const char *json;
  Mode mode;
  QString expected;
  QStringList errors;
};

// TrimmedNotBlank trims a text and refuses a blank one, Required wants a value but accepts an
// empty text unchanged, and Optional also accepts a missing key. Booleans and numbers are turned
// into text first, numbers with six significant digits, so 1234567 reads as 1.23457e+06. The last
// row casts 7 to the enum to reach the branch for an unknown mode.
TEST(JsonReaderTest, ReadStringAppliesTheModeToTextsOnly) {
  const StringCase cases[] = {
      {"{}", Mode::TrimmedNotBlank, "", {"The \"token\" is required"}},
      {R"({"token":null})", Mode::TrimmedNotBlank, "", {"The \"token\" is required"}},
      {R"({"token":"  x  "})", Mode::TrimmedNotBlank, "x", {}},
      {R"({"token":"   "})", Mode::TrimmedNotBlank, "", {"The \"token\" cannot be blank"}},
      {R"({"token":"  x  "})", Mode::Required, "  x  ", {}},
      {R"({"token":""})", Mode::Required, "", {}},
      {"{}", Mode::Required, "", {"The \"token\" is required"}},
      {"{}", Mode::Optional, "", {}},
      {R"({"token":"   "})", Mode::Optional, "   ", {}},
      {R"({"token":true})", Mode::TrimmedNotBlank, "true", {}},
      {R"({"token":false})", Mode::Optional, "false", {}},
      {R"({"token":3599})", Mode::TrimmedNotBlank, "3599", {}},
      {R"({"token":0.5})", Mode::TrimmedNotBlank, "0.5", {}},
      {R"({"token":1234567})", Mode::Required, "1.23457e+06", {}},
      {R"({"token":1234565})", Mode::Required, "1.23456e+06", {}},  // a tie goes to even
      {R"({"token":"x"})", Mode(7), "", {"Unhandled StringReadMode: 7"}},
  };
  for (const StringCase &c : cases) {
    SCOPED_TRACE(std::string(c.json) + " mode " + std::to_string(int(c.mode)));
    JsonReader reader(c.json);
    // QString treats a null and an empty string as equal, so this does not tell which of the two
    // is returned on failure.
    EXPECT_EQ(reader.readString("token", c.mode), c.expected);
    // The full list is compared, so a row without errors also proves that the constructor recorded
    // none.
    EXPECT_EQ(reader.errors().texts(), c.errors);
  }
}

// An object or array has no text form, so even Optional mode reports it and returns an empty
// string. The 5 and 4 in the messages are the Qt type numbers of an object and an array.
TEST(JsonReaderTest, ReadStringOfContainersIsLoggedAndRecorded) {
  test_support::LogCapture capture;
  JsonReader reader(R"({"o":{},"a":[]})");
  EXPECT_EQ(reader.readString("o", Mode::Optional), QString());
  EXPECT_EQ(reader.readString("a", Mode::Optional), QString());
  const QStringList expected{"Unexpected QJsonValue::Type: 5", "Unexpected QJsonValue::Type: 4"};
  EXPECT_EQ(reader.errors().texts(), expected);
  EXPECT_EQ(capture.texts(QtCriticalMsg), expected);
}

struct IntCase {
  const char *json;
  qint64 expected;
  QStringList errors;
};

// A whole JSON number must not pass through the six-digit text: 12345678901 would become
// 1.23457e+10 and fail to parse. Other values are parsed as text, which is why the errors quote
// "0.5" and "1e+30". The form of the number does not matter, so 1e3 counts as the whole number
// 1000.
TEST(JsonReaderTest, ReadInt64TakesWholeNumbersExactlyAndTextsThroughParsing) {
  const IntCase cases[] = {
      {"{}", 0, {"The \"expires_in\" is required"}},
      {R"({"expires_in":3599})", 3599, {}},
      {R"({"expires_in":12345678901})", 12345678901LL, {}},
      {R"({"expires_in":-9223372036854775808})", std::numeric_limits<qint64>::min(), {}},
      {R"({"expires_in":1e3})", 1000, {}},
      {R"({"expires_in":"98765432109"})", 98765432109LL, {}},
      {R"({"expires_in":" -42 "})", -42, {}},
      {R"({"expires_in":0.5})", 0, {"Cannot parse qint64: \"0.5\""}},
      {R"({"expires_in":1e30})", 0, {"Cannot parse qint64: \"1e+30\""}},
      {R"({"expires_in":"12x"})", 0, {"Cannot parse qint64: \"12x\""}},
      {R"({"expires_in":true})", 0, {"Cannot parse qint64: \"true\""}},
      {R"({"expires_in":"  "})", 0, {"The \"expires_in\" cannot be blank"}},
  };
  for (const IntCase &c : cases) {
    SCOPED_TRACE(c.json);
    JsonReader reader(c.json);
    // A failed read returns 0, the same as a real 0, so only the error list tells them apart.
    EXPECT_EQ(reader.readInt64("expires_in"), c.expected);
    EXPECT_EQ(reader.errors().texts(), c.errors);
  }
}

TEST(JsonReaderTest, ErrorsToString) {
  JsonReaderErrors errors;
  EXPECT_EQ(errors.toString(), "JsonReaderErrors[]");
  errors.append("A");
  errors.append("B");
  // The separator stands only between entries, and the brackets remain when there are none.
  EXPECT_EQ(errors.toString(), "JsonReaderErrors[A; B]");
}

}  // namespace
