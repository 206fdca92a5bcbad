/*
 * Checks the exact bytes composed for a mail's content and the text of its Date header.
 * composeContent takes a message and a multipart boundary and returns headers, body, attachments
 * and the closing line with its single period. The Date line depends on the clock and on the
 * process's time zone, so the fixture fixes both, and whole texts can be compared, several of them
 * starting with kHeader. The last test calls dateText directly under different zones.
 */
#include <gmock/gmock.h>

#include <QByteArray>
#include <ctime>

#include "EmailMessage.h"
#include "UtcClock.h"
#include "impl/SmtpMailSender.h"

using email_kit_impl::SmtpMailSender;

namespace {

// 2025-03-03 08:05:07 UTC.
constexpr qint64 kMarch3 = 1740989107000;

// Sets the process's time zone (a POSIX TZ text) for its lifetime.
class TimeZone {
 public:
  // Keeps the old value before setting the new one. The zone belongs to the whole process, so
  // nested objects have to end in reverse order, as scopes make them do.
  explicit TimeZone(const char *zone) : m_saved(qgetenv("TZ")) { set(zone); }
  ~TimeZone() {
    // A null value means that TZ was not set. It is removed again rather than set to nothing,
    // since an empty TZ can mean another zone than an unset one.
    if (m_saved.isNull()) {
      qunsetenv("TZ");
      tzset();
    } else {
      set(m_saved.constData());
    }
  }
  // A copy would restore TZ a second time, perhaps after another zone had been set.
  TimeZone(const TimeZone &) = delete;
  TimeZone &operator=(const TimeZone &) = delete;

 private:
  static void set(const char *zone) {
    qputenv("TZ", zone);
    // The C library may keep the zone it read earlier; tzset makes it read TZ again.
    tzset();
  }
  QByteArray m_saved;
};

EmailMessage message(const QString &body, qint32 bodyType = EmailMessage::PlainText) {
  return EmailMessage(EmailAddress(QStringLiteral("admin@example.test"), QStringLiteral("Ann Admin")),
                      {EmailAddress(QStringLiteral("bea@example.test"), QStringLiteral("Bea"))},
                      QStringLiteral("Subject"), body, bodyType);
}

// Names and subject are Base64 encoded words even when they are plain ASCII: "QmVh" is "Bea". The
// time is 08:05:07 UTC moved one hour ahead by the fixture's zone.
const QByteArray kHeader =
    "From: =?UTF-8?B?QW5uIEFkbWlu?= <admin@example.test>\r\n"
    "To: =?UTF-8?B?QmVh?= <bea@example.test>\r\n"
    "Date: Mon, 3 Mar 2025 09:05:07 +0100\r\n"
    "Subject: =?UTF-8?B?U3ViamVjdA==?=\r\n"
    "MIME-Version: 1.0\r\n";

class SmtpMailSenderTest : public testing::Test {
 protected:
  // composeContent takes neither a time nor a zone as an argument, so the Date line it writes
  // depends on both members being in force while a test runs.
  FixedUtcClock m_clock{kMarch3};
  TimeZone m_zone{"CET-1"};
};

TEST_F(SmtpMailSenderTest, PlainMessageHasNoMultipartHeaders) {
  // Without an attachment the boundary leaves no trace in the result. The body gets a CR LF of its
  // own, so that the closing period stands alone on its line.
  EXPECT_EQ(SmtpMailSender::composeContent(message(QStringLiteral("Hello")), "unused"),
            kHeader +
                "Content-Type: text/plain; charset=UTF-8\r\n"
                "Content-Transfer-Encoding: 8bit\r\n"
                "\r\n"
                "Hello\r\n"
                ".\r\n");
  // Every body type but Html is plain text.
  EXPECT_EQ(SmtpMailSender::composeContent(message(QStringLiteral("Hello"), 2), "unused"),
            SmtpMailSender::composeContent(message(QStringLiteral("Hello")), "unused"));
  EXPECT_THAT(SmtpMailSender::composeContent(message(QStringLiteral("<b>x</b>"), 1), "b")
                  .toStdString(),
              testing::HasSubstr("\r\nContent-Type: text/html; charset=UTF-8\r\n"));
}

TEST_F(SmtpMailSenderTest, AttachmentsFollowTheInlineBodyInBase64LinesOf76) {
  EmailMessage withAttachments = message(QStringLiteral("See attached"));
  withAttachments.addAttachment(MailAttachment("abc", QStringLiteral("a.txt"), QString()));
  // Stands between two real attachments and is left out: the expected text goes from the first
  // file's part straight to the second's.
  withAttachments.addAttachment(MailAttachment());
  QByteArray data;
  // A Base64 line of 76 characters holds 57 bytes, so 120 bytes give two full lines and a last one
  // of 8 characters for the remaining 6 bytes, without padding.
  for (int i = 0; i < 120; ++i) {
    data.append(char(i));
  }
  withAttachments.addAttachment(
      MailAttachment(data, QStringLiteral("größe.txt"), QStringLiteral("text/plain")));
  // The Base64 lines of the second attachment: Python's base64.encodebytes.
  EXPECT_EQ(SmtpMailSender::composeContent(withAttachments, "0123456789abcdef0123456789abcdef"),
            kHeader +
                "Content-Type: multipart/mixed; boundary=0123456789abcdef0123456789abcdef\r\n"
                "Content-Transfer-Encoding: 8bit\r\n"
                "\r\n"
                "--0123456789abcdef0123456789abcdef\r\n"
                "Content-Disposition: inline\r\n"
                "Content-Type: text/plain; charset=UTF-8\r\n"
                "Content-Transfer-Encoding: 8bit\r\n"
                "\r\n"
                "See attached\r\n"
                "--0123456789abcdef0123456789abcdef\r\n"
                "Content-Disposition: attachment; filename=\"=?UTF-8?B?YS50eHQ=?=\"\r\n"
                "Content-Type: application/octet-stream\r\n"
                "Content-Transfer-Encoding: base64\r\n"
                "\r\n"
                "YWJj\r\n"
                "--0123456789abcdef0123456789abcdef\r\n"
                "Content-Disposition: attachment; filename=\"=?UTF-8?B?Z3LDtsOfZS50eHQ=?=\"\r\n"
                "Content-Type: text/plain\r\n"
                "Content-Transfer-Encoding: base64\r\n"
                "\r\n"
                "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8gISIjJCUmJygpKissLS4vMDEyMzQ1Njc4\r\n"
                "OTo7PD0+P0BBQkNERUZHSElKS0xNTk9QUVJTVFVWV1hZWltcXV5fYGFiY2RlZmdoaWprbG1ub3Bx\r\n"
                "cnN0dXZ3\r\n"
                "--0123456789abcdef0123456789abcdef--\r\n"
                ".\r\n");

  // A null attachment alone still makes the message multipart, with no attachment part.
  EmailMessage nullOnly = message(QStringLiteral("x"));
  nullOnly.addAttachment(MailAttachment());
  EXPECT_EQ(SmtpMailSender::composeContent(nullOnly, "b"),
            kHeader +
                "Content-Type: multipart/mixed; boundary=b\r\n"
                "Content-Transfer-Encoding: 8bit\r\n\r\n"
                "--b\r\nContent-Disposition: inline\r\n"
                "Content-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: 8bit\r\n\r\n"
                "x\r\n"
                "--b--\r\n"
                ".\r\n");
}

TEST_F(SmtpMailSenderTest, NamesAreEncodedWordsAndLeadingPeriodsAreDoubled) {
  // A period is doubled at the start of a line, where it could be taken for the end of the
  // content. A bare LF starts a line as well: the last "." becomes "..", while "middle." and
  // "bare." keep their single one.
  const EmailMessage twoRecipients(
      EmailAddress(QStringLiteral("admin@example.test"), QString()),
      {EmailAddress(QStringLiteral("joerg@example.test"), QStringLiteral("Jörg")),
       EmailAddress(QStringLiteral("cem@example.test"), QStringLiteral("Cem"))},
      QStringLiteral("Prüfung ✓"), QStringLiteral(".first\r\n.\r\nmiddle.\r\n..two\nbare.\n."),
      EmailMessage::PlainText);
  EXPECT_EQ(SmtpMailSender::composeContent(twoRecipients, "b"),
            "From: =?UTF-8?B?" "?= <admin@example.test>\r\n"
            "To: =?UTF-8?B?SsO2cmc=?= <joerg@example.test>, =?UTF-8?B?Q2Vt?= <cem@example.test>\r\n"
            "Date: Mon, 3 Mar 2025 09:05:07 +0100\r\n"
            "Subject: =?UTF-8?B?UHLDvGZ1bmcg4pyT?=\r\n"
            "MIME-Version: 1.0\r\n"
            "Content-Type: text/plain; charset=UTF-8\r\n"
            "Content-Transfer-Encoding: 8bit\r\n"
            "\r\n"
            "..first\r\n..\r\nmiddle.\r\n...two\nbare.\n..\r\n"
            ".\r\n");
}

TEST(SmtpMailSenderDateTest, DateIsLocalTimeWithItsOffset) {
  // POSIX zone texts count hours west of Greenwich as positive, the reverse of the offset in the
  // header. "<-0330>3:30" turns 08:05:07 into 04:35:07 with -0330, and "<+1345>-13:45" turns it
  // into 21:50:07 with +1345.
  const struct {
    const char *zone;
    qint64 utcMillis;
    const char *text;
  } cases[] = {
      {"CET-1", kMarch3, "Mon, 3 Mar 2025 09:05:07 +0100"},
      {"UTC0", kMarch3, "Mon, 3 Mar 2025 08:05:07 +0000"},
      {"<-0330>3:30", kMarch3, "Mon, 3 Mar 2025 04:35:07 -0330"},
      {"<+1345>-13:45", kMarch3, "Mon, 3 Mar 2025 21:50:07 +1345"},
      // 2025-01-09 23:59:59 UTC: no leading zero on the day, hours up to 23.
      {"UTC0", 1736467199000, "Thu, 9 Jan 2025 23:59:59 +0000"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.zone);
    // Lasts for one pass of the loop, so the next case starts from the zone that was in force
    // before.
    const TimeZone zone(c.zone);
    EXPECT_EQ(SmtpMailSender::dateText(c.utcMillis), c.text);
  }
}

}  // namespace
