/*
 * Fixes the texts of the exception thrown for database errors: toString joins location and
 * message, while what gives the message alone, as UTF-8.
 */
#include <gmock/gmock.h>

#include <exception>

#include "DataLayerException.h"

namespace {

TEST(DataLayerExceptionTest, TextFormAndWhat) {
  const DataLayerException e("SQLiteDatabase::exec:42", "no such table: USER; SELECT 1");
  EXPECT_EQ(e.location(), "SQLiteDatabase::exec:42");
  EXPECT_EQ(e.toString(),
            "DataLayerException at SQLiteDatabase::exec:42 - no such table: USER; SELECT 1");
  EXPECT_STREQ(e.what(), "no such table: USER; SELECT 1");
}

TEST(DataLayerExceptionTest, EmptyLocationKeepsTheFixedTexts) {
  // An empty location is not left out specially, so two spaces stand between "at" and the dash.
  EXPECT_EQ(DataLayerException(QString(), "disk I/O error").toString(),
            "DataLayerException at  - disk I/O error");
}

TEST(DataLayerExceptionTest, NonAsciiMessageSurvivesAsUtf8) {
  const QString message = QStringLiteral("Datei \u00fcberf\u00fcllt \u2013 \U0001F4BE");
  try {
    throw DataLayerException("open:1", message);
  } catch (const std::exception &caught) {
    // Caught through the standard base class, what must still yield the UTF-8 bytes, including the
    // four of the character outside the 16-bit range.
    EXPECT_EQ(QByteArray(caught.what()), message.toUtf8());
    const auto *typed = dynamic_cast<const DataLayerException *>(&caught);
    ASSERT_NE(typed, nullptr);
    const DataLayerException copy = *typed;
    EXPECT_EQ(copy.toString(), "DataLayerException at open:1 - " + message);
  }
}

}  // namespace
