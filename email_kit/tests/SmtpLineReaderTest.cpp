/*
 * Checks how incoming bytes become SMTP reply lines. The first test calls parse on single lines;
 * the others put a reader on a QBuffer, append bytes, emit readyRead by hand and watch the ready
 * and lineTooLong signals. Together they show that a line waits for its end across arrivals, that
 * a line which does not parse is dropped without stopping the reader, and that one over the limit
 * ends the reading.
 */
#include <gmock/gmock.h>

#include <QBuffer>
#include <QList>

#include "impl/SmtpLineReader.h"

using email_kit_impl::SmtpLine;
using email_kit_impl::SmtpLineReader;

namespace {

// isLast follows the character after the code: a hyphen means that more lines of the reply follow,
// a space or nothing that this is its last.
SmtpLine line(bool isLast, qint32 code, const QString &keyword, const QString &text) {
  SmtpLine result;
  result.m_isLast = isLast;
  result.m_code = code;
  result.m_keyword = keyword;
  result.m_text = text;
  return result;
}

TEST(SmtpLineReaderTest, ParsesReplyLinesAndDropsTheRest) {
  // In the "no  such" row the first space separates and is dropped, while the second stays at the
  // front of the text. The byte 0xa0 separates too, being the no-break space in Latin-1.
  const struct {
    QByteArray input;
    std::optional<SmtpLine> expected;
  } cases[] = {
      {"220 mail.example.test ESMTP ready\r\n",
       line(true, 220, "mail.example.test", "ESMTP ready")},
      {"250-AUTH LOGIN PLAIN\r\n", line(false, 250, "AUTH", "LOGIN PLAIN")},
      {"250-STARTTLS\r\n", line(false, 250, "STARTTLS", "")},
      {"250 \r\n", line(true, 250, "", "")},
      {"354\r\n", line(true, 354, "", "")},
      {"334 VXNlcm5hbWU6\r\n", line(true, 334, "VXNlcm5hbWU6", "")},
      // One separator character after the keyword; the rest is text as it stands.
      {"550 no  such\tuser \r\n", line(true, 550, "no", " such\tuser ")},
      {"250 k\tx\r\n", line(true, 250, "k", "x")},
      {"250 k\xa0x\r\n", line(true, 250, "k", "x")},
      // Bytes as Latin-1 characters.
      {"250 caf\xe9 ok\r\n", line(true, 250, QStringLiteral("caf\u00e9"), "ok")},
      {"599 x\r\n", line(true, 599, "x", "")},
      {"200 x\r\n", line(true, 200, "x", "")},
      // Codes outside 200 to 599, or not three digits.
      {"199 x\r\n", std::nullopt},
      {"600 x\r\n", std::nullopt},
      {"1xx x\r\n", std::nullopt},
      {"+25 x\r\n", std::nullopt},
      {" 25 x\r\n", std::nullopt},
      // One or two characters, or nothing, left after the CR LF goes.
      {"25\r\n", std::nullopt},
      {"2\r\n", std::nullopt},
      {"\r\n", std::nullopt},
      {"\n", std::nullopt},
      // A fourth character that is neither space nor hyphen, or a hyphen without a keyword.
      {"250:x\r\n", std::nullopt},
      {"250-\r\n", std::nullopt},
      {"250- x\r\n", std::nullopt},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.input.toStdString());
    EXPECT_EQ(SmtpLineReader::parse(c.input), c.expected);
  }
}

TEST(SmtpLineReaderTest, EmitsWholeLinesAsTheyComplete) {
  QBuffer buffer;
  buffer.open(QIODevice::ReadWrite);
  SmtpLineReader reader(&buffer, nullptr);
  QList<SmtpLine> lines;
  QObject::connect(&reader, &SmtpLineReader::ready,
                   [&](const SmtpLine &received) { lines.append(received); });
  const auto arrive = [&](const QByteArray &bytes) {
    // A QBuffer has one position for reading and writing. The bytes go to the end, then the
    // position returns to where the reader stopped; otherwise they would count as already read.
    // Emitting readyRead by hand runs the reader within this call, without an event loop.
    const qint64 position = buffer.pos();
    buffer.seek(buffer.size());
    buffer.write(bytes);
    buffer.seek(position);
    emit buffer.readyRead();
  };
  arrive("220-first\r\n22");
  EXPECT_EQ(lines, QList<SmtpLine>{line(false, 220, "first", "")});
  // The second line comes in three pieces, "22", "0 second\r" and "\n", and is not emitted on the
  // CR alone.
  arrive("0 second\r");
  EXPECT_EQ(lines.size(), 1);
  arrive("\nnoise\r\n250 ok\r\n");
  EXPECT_EQ(lines, (QList<SmtpLine>{line(false, 220, "first", ""), line(true, 220, "second", ""),
                                    line(true, 250, "ok", "")}));
}

// The limit counts the CR LF; past it nothing more is read, however the bytes arrive.
TEST(SmtpLineReaderTest, ALineOverTheLimitStopsTheReading) {
  const qsizetype limit = SmtpLineReader::kMaxLineLength;
  // "250 " and CR LF take six bytes, so limit - 6 fillers give exactly the limit, and limit - 5
  // give one byte more.
  const QByteArray longest = "250 " + QByteArray(limit - 6, 'x') + "\r\n";
  const QByteArray oneMore = "250 " + QByteArray(limit - 5, 'x') + "\r\n";
  const struct {
    const char *name;
    // In the third row the first arrival has limit - 1 bytes and stops nothing; the CR LF then
    // brings the line to limit + 1, and the complete line behind it is not emitted either.
    QList<QByteArray> arrivals;
    qsizetype lines;
    bool isTooLong;
  } cases[] = {
      {"the longest line", {longest, "250 after\r\n"}, 2, false},
      {"one byte more, whole", {oneMore, "250 after\r\n"}, 0, true},
      {"one byte more, its end apart", {oneMore.chopped(2), "\r\n250 after\r\n"}, 0, true},
      {"no line end yet, after a line", {"250 ok\r\n" + QByteArray(limit + 1, 'x')}, 1, true},
      {"no line end yet, at the limit", {QByteArray(limit, 'x')}, 0, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    SmtpLineReader reader(&buffer, nullptr);
    qsizetype lines = 0;
    int stops = 0;
    QObject::connect(&reader, &SmtpLineReader::ready, [&] { ++lines; });
    QObject::connect(&reader, &SmtpLineReader::lineTooLong, [&] { ++stops; });
    for (const QByteArray &bytes : c.arrivals) {
      const qint64 position = buffer.pos();
      buffer.seek(buffer.size());
      buffer.write(bytes);
      buffer.seek(position);
      emit buffer.readyRead();
    }
    EXPECT_EQ(lines, c.lines);
    // One signal at most: in the second row the first arrival is already too long, and the next
    // one must not report it again.
    EXPECT_EQ(stops, c.isTooLong ? 1 : 0);
  }
}

}  // namespace
