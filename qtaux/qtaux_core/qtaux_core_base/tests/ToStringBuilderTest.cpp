/*
 * Checks the text that ToStringBuilder makes from a class name and the fields added to it, in the
 * form Name[field=value, ...]. Fields appear in the order they were added, after the content of a
 * base class text if one was passed to the constructor. Some inputs change that form: a leading
 * null flag, an empty name and certain name endings.
 */
#include <gtest/gtest.h>

#include <QSize>

#include "ToStringBuilder.h"

namespace {

TEST(ToStringBuilderTest, ShapesOfTheText) {
  {
    ToStringBuilder builder(QStringLiteral("HostPort"));
    // A true null flag in first place reduces the whole text to "Null", and the fields added later
    // are left out.
    builder.addBool(QStringLiteral("m_isNull"), true);
    builder.add(QStringLiteral("m_host"), "10.0.0.5");
    EXPECT_EQ(builder.toString(), QStringLiteral("HostPort[Null]"));
  }
  {
    ToStringBuilder builder(QStringLiteral("HostPort"));
    // A false flag in first place leaves no trace, not even a separator.
    builder.addBool(QStringLiteral("m_isNull"), false);
    builder.add(QStringLiteral("m_host"), QStringLiteral("10.0.0.5"));
    builder.add(QStringLiteral("m_port"), "443");
    EXPECT_EQ(builder.toString(), QStringLiteral("HostPort[m_host=10.0.0.5, m_port=443]"));
  }
  {
    ToStringBuilder builder(QStringLiteral("HostPort"));
    EXPECT_EQ(builder.toString(), QStringLiteral("HostPort[]"));
    // The name "isNull()" is recognised as a null flag too. The builder stays usable after
    // toString(), which is called twice here.
    builder.addBool(QStringLiteral("isNull()"), false);
    EXPECT_EQ(builder.toString(), QStringLiteral("HostPort[]"));
  }
  {
    // Only a first null flag is special; elsewhere it is a field.
    ToStringBuilder builder(QStringLiteral("A"));
    builder.add(QStringLiteral("m_id"), "1");
    builder.addBool(QStringLiteral("m_isNull"), true);
    EXPECT_EQ(builder.toString(), QStringLiteral("A[m_id=1, m_isNull=true]"));
  }
  {
    ToStringBuilder builder(QStringLiteral("A"));
    // With both name and value empty nothing is added, so the next field gets no leading comma.
    builder.add(QString(), "");
    builder.add(QStringLiteral("m_b"), "2");
    // A value without a name stands alone, with no "=".
    builder.add(QString(), "alone");
    EXPECT_EQ(builder.toString(), QStringLiteral("A[m_b=2, alone]"));
  }
}

// A base text of the form Name[...] loses its name and brackets, and its content goes first. A
// text without a name before the bracket, or without a closing bracket, does not match and is kept
// whole as one item. An empty one adds nothing.
TEST(ToStringBuilderTest, BaseTextsAndNames) {
  const struct {
    const char *base;
    const char *text;
  } rows[] = {
      {"Base[m_a=1]", "Derived[m_a=1, m_b=2]"},
      {"Base[m_a=1, m_c=3]", "Derived[m_a=1, m_c=3, m_b=2]"},
      {"[x]", "Derived[[x], m_b=2]"},
      {"Base[open", "Derived[Base[open, m_b=2]"},
      {"plain", "Derived[plain, m_b=2]"},
      {"", "Derived[m_b=2]"},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.base);
    ToStringBuilder builder(QStringLiteral("Derived"), QString::fromLatin1(row.base));
    builder.add(QStringLiteral("m_b"), "2");
    EXPECT_EQ(builder.toString(), QString::fromLatin1(row.text));
  }

  ToStringBuilder builder(QStringLiteral("V"));
  // The ending ".toString()" is cut from a field name. Other calls such as ".name()" and ".size()"
  // stay, and so does ".ToString()", since case matters.
  builder.add(QStringLiteral("m_properties.toString()"), "P[]");
  builder.add(QStringLiteral("m_clientType.name()"), "Desktop");
  builder.add(QStringLiteral("m_data.size()"), "3");
  builder.add(QStringLiteral("m_x.ToString()"), "y");
  builder.addSize(QStringLiteral("m_size"), QSize(640, 480));
  // Bytes are written as lower-case hex with leading zeros kept.
  builder.addByteArray(QStringLiteral("m_hash"), QByteArray::fromHex("01ab"));
  // A named field with an empty value is still written, as "m_empty=".
  builder.addByteArray(QStringLiteral("m_empty"), QByteArray());
  // These two bytes are the UTF-8 form of one character, so a char text must be decoded as UTF-8,
  // not Latin-1.
  builder.add(QStringLiteral("m_text"), "\xc3\xa9");
  EXPECT_EQ(builder.toString(),
            QStringLiteral("V[m_properties=P[], m_clientType.name()=Desktop, m_data.size()=3, "
                           "m_x.ToString()=y, m_size=QSize[640x480], m_hash=01ab, m_empty=, "
                           "m_text=\u00e9]"));
}

}  // namespace
