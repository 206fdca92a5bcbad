/*
 * Checks how a log event is built from a Qt message and how it is turned into a line of the log.
 * Most cases are tables of input and expected text, with the input traced on failure. Formatting
 * shortens the function signature and escapes the message, while building from a Qt message does
 * the reverse and undoes QDebug's escaping. The severity tests cover the names, the mapping from
 * Qt's types and numbers outside the enum.
 */
#include <QDateTime>
#include <gmock/gmock.h>

#include "LogCapture.h"
#include "LogEvent.h"

namespace {

// The date is arbitrary, as the formatted line shows only the time of day. Local time makes the
// expected hour hold in each time zone.
qint64 localTime(int hour, int minute, int second, int msec) {
  return QDateTime(QDate(2026, 12, 14), QTime(hour, minute, second, msec), Qt::LocalTime)
      .toMSecsSinceEpoch();
}

TEST(LogEventTest, FormattedLineTable) {
  struct Row {
    const char *signature;
    LogSeverity severity;
    int line;
    // A QString, not a C string, because one row has a NUL inside its message and a C string would
    // end there.
    QString message;
    const char *expected;
  };
  // The method text loses the parameter list, void, static, virtual and the calling convention,
  // and keeps the last two parts of the qualified name: "void __thiscall A::B::c(int)" becomes
  // "B::c". A return type other than void stays in front, as in "QString LogSeverity::name". An
  // empty signature leaves just ":0". The [pre] marks are dropped from the message and their
  // content is kept.
  const Row rows[] = {
      {"void __cdecl UserSessionExpirer::onExpireTimeout(void)", LogSeverity::Warning, 120,
       "abc", "09:05:03:007 Warning UserSessionExpirer::onExpireTimeout:120 - abc"},
      {"void __cdecl EventLoopFreezeLogger::onService(void)", LogSeverity::Info, 7, "x",
       "09:05:03:007 Info EventLoopFreezeLogger::onService:7 - x"},
      {"void __cdecl application_logger_impl::ApplicationLoggerImpl::setConfig(const class "
       "ApplicationLoggerConfig &)",
       LogSeverity::Debug, 1, "m", "09:05:03:007 Debug ApplicationLoggerImpl::setConfig:1 - m"},
      {"class QString __cdecl LogSeverity::name(void) const", LogSeverity::Critical, 2, "m",
       "09:05:03:007 Critical class QString LogSeverity::name:2 - m"},
      {"void __thiscall A::B::c(int)", LogSeverity::Fatal, 3, "m",
       "09:05:03:007 Fatal B::c:3 - m"},
      // GCC's own forms read the same as the others.
      {"static void CoreCrashReporter::onCrashReport(const QString&)", LogSeverity::Critical, 4,
       "m", "09:05:03:007 Critical CoreCrashReporter::onCrashReport:4 - m"},
      {"virtual void Foo::TestBody()", LogSeverity::Info, 5, "m",
       "09:05:03:007 Info Foo::TestBody:5 - m"},
      {"QString LogSeverity::name() const", LogSeverity::Info, 6, "m",
       "09:05:03:007 Info QString LogSeverity::name:6 - m"},
      {"main", LogSeverity::Info, 8, "m", "09:05:03:007 Info main:8 - m"},
      {"", LogSeverity::Info, 0, "m", "09:05:03:007 Info :0 - m"},
      {"void f()", LogSeverity::Info, 9, "see [pre]code[/pre] here",
       "09:05:03:007 Info f:9 - see code here"},
      {"void f()", LogSeverity::Info, 9, QStringLiteral("gr\u00fc\u00df"),
       "09:05:03:007 Info f:9 - gr\xc3\xbc\xc3\x9f"},
      // Every line end is followed by a tab and "> "; other controls but the tab are escaped.
      {"void f()", LogSeverity::Info, 9, QStringLiteral("a\r\nb\rc\nd\r\n"),
       "09:05:03:007 Info f:9 - a\r\n\t> b\r\t> c\n\t> d\r\n\t> "},
      {"void f()", LogSeverity::Info, 9, QStringLiteral("t\tesc\x1b[31m nul") + QChar(0) +
       QStringLiteral(" bel\a del\x7f us\x1f"),
       "09:05:03:007 Info f:9 - t\tesc\\x1b[31m nul\\x00 bel\\x07 del\\x7f us\\x1f"},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.signature);
    // 9:05:03 and 7 ms has to be padded to "09:05:03:007", with a colon before the milliseconds
    // too.
    const LogEvent event(row.severity, QStringLiteral("default"), QStringLiteral("file.cpp"),
                         QString::fromUtf8(row.signature), row.line, row.message,
                         localTime(9, 5, 3, 7));
    // Compared as bytes, which also pins the UTF-8 encoding of the non-ASCII row.
    EXPECT_EQ(event.formattedLine(), QByteArray(row.expected));
  }
}

TEST(LogEventTest, UnescapeTable) {
  // The raw texts hold a backslash and a letter, not control characters. An escaped CR, LF or the
  // pair each become one CR LF, so the pair must be taken as a whole or it would give two breaks.
  // A backslash before another letter, as in "back\slash", stays, and so do plain quotes around
  // the text.
  const struct {
    const char *raw;
    const char *expected;
  } rows[] = {
      {"a\\r\\nb", "a\r\nb"},   {"a\\rb", "a\r\nb"},      {"a\\nb", "a\r\nb"},
      {"a\\tb", "a\tb"},        {"say \\\"hi\\\"", "say \"hi\""},
      {"\"quoted\"", "\"quoted\""}, {"back\\slash", "back\\slash"}, {"plain", "plain"},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.raw);
    EXPECT_EQ(LogEvent::unescapeMessage(QString::fromUtf8(row.raw)),
              QString::fromUtf8(row.expected));
  }
}

TEST(LogEventTest, FromQtMessageUnescapesAndTakesTheContext) {
  // The context keeps the pointers it is given without copying; string literals live long enough
  // for that.
  const QMessageLogContext context("src/X.cpp", 42, "void X::y()", "crash");
  const LogEvent event =
      LogEvent::fromQtMessage(QtInfoMsg, context, QStringLiteral("\"a\\nb\""), 5);
  EXPECT_FALSE(event.isNull());
  EXPECT_EQ(event.severity(), LogSeverity::Info);
  EXPECT_EQ(event.category(), "crash");
  EXPECT_EQ(event.fileName(), "src/X.cpp");
  EXPECT_EQ(event.functionSignature(), "void X::y()");
  EXPECT_EQ(event.lineNumber(), 42);
  EXPECT_EQ(event.message(), "\"a\r\nb\"");
  EXPECT_EQ(event.timestamp(), 5);
  EXPECT_EQ(event.shortMethodName(), "X::y");

  // A default context has null pointers for file, function and category; the event must turn them
  // into empty strings.
  const QMessageLogContext empty;
  const LogEvent bare = LogEvent::fromQtMessage(QtFatalMsg, empty, QStringLiteral("m"), 5);
  EXPECT_EQ(bare.severity(), LogSeverity::Fatal);
  EXPECT_TRUE(bare.category().isEmpty());
  EXPECT_TRUE(bare.functionSignature().isEmpty());

  const LogEvent null;
  EXPECT_TRUE(null.isNull());
  // A null event still reports a severity, the same one as a real fatal message, so callers have
  // to ask isNull() to tell them apart.
  EXPECT_EQ(null.severity(), LogSeverity::Fatal);
}

TEST(LogSeverityTest, NamesAndQtTypes) {
  EXPECT_EQ(LogSeverity(LogSeverity::Fatal).name(), "Fatal");
  EXPECT_EQ(LogSeverity(LogSeverity::Critical).name(), "Critical");
  EXPECT_EQ(LogSeverity(LogSeverity::Warning).name(), "Warning");
  EXPECT_EQ(LogSeverity(LogSeverity::Info).name(), "Info");
  EXPECT_EQ(LogSeverity(LogSeverity::Debug).name(), "Debug");
  EXPECT_EQ(LogSeverity::fromQtMsgType(QtDebugMsg), LogSeverity::Debug);
  EXPECT_EQ(LogSeverity::fromQtMsgType(QtInfoMsg), LogSeverity::Info);
  EXPECT_EQ(LogSeverity::fromQtMsgType(QtWarningMsg), LogSeverity::Warning);
  EXPECT_EQ(LogSeverity::fromQtMsgType(QtCriticalMsg), LogSeverity::Critical);
  EXPECT_EQ(LogSeverity::fromQtMsgType(QtFatalMsg), LogSeverity::Fatal);
  // A type outside Qt's enum falls back to the lowest severity instead of failing.
  EXPECT_EQ(LogSeverity::fromQtMsgType(static_cast<QtMsgType>(77)), LogSeverity::Debug);
}

TEST(LogSeverityTest, UnknownNumberIsReportedAndNamedByItsNumber) {
  // Has to exist before the odd value is used, as that logs a critical message which is checked
  // below.
  test_support::LogCapture capture;
  EXPECT_EQ(LogSeverity(static_cast<LogSeverity::Value>(9)).name(), "9");
  EXPECT_EQ(capture.texts(QtCriticalMsg), QStringList({"Unexpected m_value: \"9\""}));
}

}  // namespace
