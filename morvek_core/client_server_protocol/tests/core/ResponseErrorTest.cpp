/*
 * Checks how a ResponseError is written to bytes, read back and shown as text. Its bytes are an
 * arg list with an Int8 code and a String, and no error at all is written as no bytes. Reading
 * never fails outright in these cases: bytes that do not fit give the no-error value and one
 * critical line. Most inputs are therefore put together item by item, to get forms that the class
 * itself would not write.
 */
#include <gmock/gmock.h>

#include <functional>

#include "ArgList.h"
#include "LogCapture.h"
#include "core/ResponseError.h"

namespace {

using client_server_protocol::ResponseError;
using test_support::LogCapture;

// Lets a test choose the items freely, for instance a code of 5 or a missing text, where the
// constructor from a text gives code 1.
QByteArray bytesOf(const std::function<void(ArgList &)> &fill) {
  ArgList args;
  fill(args);
  return args.toByteArray();
}

TEST(ResponseErrorTest, ByteForms) {
  EXPECT_TRUE(ResponseError().toByteArray().isEmpty());
  EXPECT_FALSE(ResponseError().isError());
  const ResponseError error(QStringLiteral("Access denied"));
  EXPECT_EQ(error.errorCode(), 1);
  EXPECT_TRUE(error.isError());
  // [Int8 1, String "Access denied"]
  EXPECT_EQ(error.toByteArray().toHex(), QByteArray("0201" "1a0d000000") +
                                             QByteArray("Access denied").toHex());
  // A code 0 travels as no bytes, so its text is lost on the wire.
  const ResponseError zeroWithText = ResponseError::fromByteArray(bytesOf([](ArgList &args) {
    args.addInt8(0);
    args.addString(QStringLiteral("kept"));
  }));
  // Reading keeps the text, but isError() goes by the code alone, so writing the value again gives
  // no bytes.
  EXPECT_EQ(zeroWithText.errorText(), QStringLiteral("kept"));
  EXPECT_FALSE(zeroWithText.isError());
  EXPECT_TRUE(zeroWithText.toByteArray().isEmpty());
}

TEST(ResponseErrorTest, ReadingWithItsLogLines) {
  const QString noError = ResponseError().toString();
  // A reader error names the index that failed. A text alone fails at 0, where a qint8 is wanted,
  // and a code alone passes 0 and fails at 1. An Int32 is not accepted as the code, even with the
  // value 1. Bytes that form no arg list get the shorter line. The raw bytes carry an explicit
  // size because one of them starts with a zero byte, which would end a C string.
  const struct {
    const char *name;
    QByteArray bytes;
    qint8 code;
    const char *text;
    QStringList log;
  } rows[] = {
      {"empty", QByteArray(), 0, "", {}},
      {"good", ResponseError(QStringLiteral("boom")).toByteArray(), 1, "boom", {}},
      {"any code is kept",
       bytesOf([](ArgList &a) { a.addInt8(5); a.addString(QStringLiteral("five")); }), 5, "five",
       {}},
      {"further items are ignored",
       bytesOf([](ArgList &a) {
         a.addInt8(1);
         a.addString(QStringLiteral("t"));
         // Reading stops after the code and the text, so this item changes nothing and logs
         // nothing.
         a.addInt32(3);
       }),
       1, "t", {}},
      {"text alone",
       bytesOf([](ArgList &a) { a.addString(QStringLiteral("say \"no\"")); }), 0, "",
       {QStringLiteral("\"Wrong args; it=ArgReader[m_args=ArgList[String[say \\\"no\\\"]]nullptr, "
                       "m_nextIndex=0, m_errorText=Cannot read qint8 by index 0]\"")}},
      {"code alone", bytesOf([](ArgList &a) { a.addInt8(1); }), 0, "",
       {QStringLiteral("\"Wrong args; it=ArgReader[m_args=ArgList[Int8:1]nullptr, "
                       "m_nextIndex=1, m_errorText=Cannot read QString by index 1]\"")}},
      {"wider code",
       bytesOf([](ArgList &a) { a.addInt32(1); a.addString(QStringLiteral("t")); }), 0, "",
       {QStringLiteral("\"Wrong args; it=ArgReader[m_args=ArgList[Int32:1, String[t]]nullptr, "
                       "m_nextIndex=0, m_errorText=Cannot read qint8 by index 0]\"")}},
      {"garbage", QByteArray("\x02", 1), 0, "",
       {QStringLiteral("Invalid serializedResponseError")}},
      {"unknown tag", QByteArray("\x00\x01", 2), 0, "",
       {QStringLiteral("Invalid serializedResponseError")}},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.name);
    LogCapture capture;
    const ResponseError error = ResponseError::fromByteArray(row.bytes);
    EXPECT_EQ(error.errorCode(), row.code);
    EXPECT_EQ(error.errorText(), QString::fromUtf8(row.text));
    EXPECT_EQ(capture.texts(QtCriticalMsg), row.log);
    // Counts all levels, so a line that is not critical would also fail the row.
    EXPECT_EQ(capture.texts().size(), row.log.size());
    // Nothing read before the failure is kept: the row with a code alone holds a 1, yet its result
    // equals the default.
    if (!row.log.isEmpty()) {
      EXPECT_EQ(error.toString(), noError);
    }
  }
}

TEST(ResponseErrorTest, TextForms) {
  EXPECT_EQ(ResponseError().toString(),
            QStringLiteral("ResponseError[m_errorCode=0, m_errorText=]"));
  EXPECT_EQ(ResponseError(QStringLiteral("Room not found")).toString(),
            QStringLiteral("ResponseError[m_errorCode=1, m_errorText=Room not found]"));
  const ResponseError negative = ResponseError::fromByteArray(bytesOf([](ArgList &a) {
    a.addInt8(-1);
    a.addString(QStringLiteral("bad"));
  }));
  EXPECT_EQ(negative.toString(), QStringLiteral("ResponseError[m_errorCode=-1, m_errorText=bad]"));
  // Any code but 0 is an error, negative ones included.
  EXPECT_TRUE(negative.isError());
}

}  // namespace
