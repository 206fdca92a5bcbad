/*
 * Checks what becomes of unsent mail when a client is destroyed and another is created for the
 * same session name. The tests compare the backup file byte for byte with a stored form built here
 * by hand, so a change of the file layout shows up even if writer and reader change together.
 * Scripted servers on the local machine either stay silent, to keep mail in the queue, or answer a
 * full dialogue, whose transcript shows what was really sent. Log capture starts before the
 * client, because restoring happens while the client is constructed.
 */
#include <gmock/gmock.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "ArgList.h"
#include "LogCapture.h"
#include "MailTestSupport.h"
#include "SmtpClient.h"
#include "UtcClock.h"
#include "impl/SmtpMailSender.h"

using namespace email_kit_test;
using test_support::LogCapture;

namespace {

// A short write counts as a failure too, so a test never goes on with half a file.
bool writeFile(const QString &path, const QByteArray &bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// A file that cannot be opened gives the same result as an empty one, so callers compare with
// content that is not empty.
QByteArray readFile(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

ArgList strings(const QStringList &values) {
  ArgList args;
  for (const QString &value : values) {
    args.addString(value);
  }
  return args;
}

// The stored form of one message, written out field by field; without the body type when
// asked, as a damaged file would be.
ArgList storedMessage(const EmailMessage &message, bool withBodyType = true) {
  ArgList recipients;
  for (const EmailAddress &recipient : message.recipients()) {
    recipients.addArgList(strings({recipient.address(), recipient.displayName()}));
  }
  ArgList attachments;
  for (const MailAttachment &attachment : message.attachments()) {
    ArgList args = strings({attachment.mimeType(), attachment.fileName()});
    args.addByteArray(attachment.data());
    attachments.addArgList(args);
  }
  ArgList args = strings({message.sender().address(), message.sender().displayName()});
  args.addArgList(recipients);
  args.addString(message.subject());
  args.addString(message.body());
  if (withBodyType) {
    args.addInt8(qint8(message.bodyType()));
  }
  args.addArgList(attachments);
  return args;
}

// The queue is a plain list of messages in sending order, with no count or header added here.
QByteArray storedQueue(const QList<ArgList> &messages) {
  ArgList args;
  for (const ArgList &message : messages) {
    args.addArgList(message);
  }
  return args.toByteArray();
}

// One connection with an empty script: the client gets no greeting, so no mail can leave the
// queue.
const QList<QList<ServerStep>> kSilent{QList<ServerStep>{}};

class MailMessageQueueBackupperTest : public testing::Test {
 protected:
  // The delay is shared by the whole process, so it is set to zero for quick retries and put back
  // to the default of 5000 after each test.
  void SetUp() override { SmtpClient::setReconnectDelayForTesting(0); }
  void TearDown() override { SmtpClient::setReconnectDelayForTesting(5000); }

  static SmtpClientConfig config(quint16 port) {
    // The last argument permits login without encryption, which the scripts need, as their EHLO
    // replies offer no STARTTLS.
    return SmtpClientConfig(SmtpConnectionMode::Smtp, QStringLiteral("127.0.0.1"), port,
                            QStringLiteral("mailer"), QStringLiteral("secret"), true);
  }

  // New for each test, so no backup file carries over from one to the next.
  QTemporaryDir m_directory;
  FixedUtcClock m_clock{1740989107000};
};

TEST_F(MailMessageQueueBackupperTest, UnsentMailOfANamedSessionIsSentByItsNextClient) {
  const QString session = m_directory.filePath(QStringLiteral("outbox"));
  const QString backup = session + ".mail.backup";
  EmailMessage first = numberedMail(1);
  first.addAttachment(MailAttachment("abc", QStringLiteral("a.txt"), QStringLiteral("text/plain")));
  // An attachment with nothing set must survive storage as well.
  first.addAttachment(MailAttachment());
  // Differs from the first mail where the layout could go wrong: an empty display name, two
  // recipients, HTML and no attachments.
  const EmailMessage second(
      EmailAddress(QStringLiteral("admin@example.test"), QString()),
      {EmailAddress(QStringLiteral("bea@example.test"), QStringLiteral("Bea")),
       EmailAddress(QStringLiteral("cem@example.test"), QStringLiteral("Cem"))},
      QStringLiteral("Html"), QStringLiteral("<p>x</p>"), EmailMessage::Html);
  {
    ScriptedSmtpServer silent(kSilent);
    LogCapture capture;
    RecordingClient recording(config(silent.port()), session);
    ASSERT_TRUE(recording.client->send(first, QStringLiteral("one")));
    ASSERT_TRUE(recording.client->send(second, QStringLiteral("two")));
    ASSERT_TRUE(waitUntil([&] { return silent.connectionCount() == 1; }));
    recording.destroy();
    // Mail that goes into the backup is not reported as finished, neither sent nor failed.
    EXPECT_TRUE(recording.finished.isEmpty());
    EXPECT_TRUE(capture.contains(QtInfoMsg,
                                 "Backupping 2 messages for session: \"" + session + "\""));
  }
  EXPECT_EQ(readFile(backup), storedQueue({storedMessage(first), storedMessage(second)}));

  // Three replies set up the session. The first mail takes four, for MAIL FROM, RCPT TO, DATA and
  // the content; the second takes five because of its two recipients, which makes twelve in all.
  ScriptedSmtpServer server(
      {{reply("220 ready\r\n"), reply("250 AUTH PLAIN\r\n"), reply("235 ok\r\n"),
        reply("250 ok\r\n"), reply("250 ok\r\n"), dataReply(), reply("250 ok\r\n"),
        reply("250 ok\r\n"), reply("250 ok\r\n"), reply("250 ok\r\n"), dataReply(),
        reply("250 ok\r\n")}});
  LogCapture capture;
  RecordingClient next(config(server.port()), session);
  // Checked without waiting: the mail is restored, and the file removed, by the time the
  // constructor returns.
  EXPECT_TRUE(capture.contains(QtInfoMsg,
                               "Restored 2 messages from previous session: \"" + session + "\""));
  EXPECT_FALSE(QFile::exists(backup));
  ASSERT_TRUE(waitUntil([&] { return next.finished.size() == 2; }));
  // The texts "one" and "two" given to send() are not part of the stored form, so restored mail
  // reports an empty one.
  EXPECT_EQ(next.finished,
            (QList<Finished>{{"", SmtpClientError::NoError}, {"", SmtpClientError::NoError}}));
  const QByteArray &transcript = server.transcripts().first();
  const qsizetype firstData = transcript.indexOf("Subject: =?UTF-8?B?U3ViamVjdCAx?=");
  const qsizetype secondData = transcript.indexOf("Subject: =?UTF-8?B?SHRtbA==?=");
  // indexOf gives -1 for a missing subject, so the two checks prove both presence and order.
  EXPECT_GT(firstData, 0);
  EXPECT_GT(secondData, firstData);
  // The second recipient and the attachment's content could reach this server only through the
  // file.
  EXPECT_TRUE(transcript.contains("RCPT TO: <cem@example.test>\r\n"));
  EXPECT_TRUE(transcript.contains("YWJj\r\n"));
}

TEST_F(MailMessageQueueBackupperTest, WithoutASessionNameNoFileIsReadOrWritten) {
  const QString previous = QDir::currentPath();
  // The working directory is moved because a backup without a session name would have a relative
  // path.
  ASSERT_TRUE(QDir::setCurrent(m_directory.path()));
  // A file of the empty name is not the empty session's.
  const QByteArray stored = storedQueue({storedMessage(numberedMail(9))});
  ASSERT_TRUE(writeFile(QStringLiteral(".mail.backup"), stored));
  {
    ScriptedSmtpServer silent(kSilent);
    LogCapture capture;
    RecordingClient recording(config(silent.port()));
    ASSERT_TRUE(recording.client->send(numberedMail(1), QStringLiteral("one")));
    ASSERT_TRUE(waitUntil([&] { return silent.connectionCount() == 1; }));
    recording.destroy();
    EXPECT_TRUE(capture.texts(QtInfoMsg).filter(QStringLiteral("Backupping")).isEmpty());
    EXPECT_TRUE(capture.texts(QtInfoMsg).filter(QStringLiteral("Restored")).isEmpty());
  }
  // Hidden is needed for the listing to show a name that starts with a dot. The planted file must
  // be the only one and, as checked next, unchanged.
  EXPECT_EQ(QDir().entryList(QDir::Files | QDir::Hidden), QStringList{".mail.backup"});
  EXPECT_EQ(readFile(QStringLiteral(".mail.backup")), stored);
  // Moved back before the fixture removes the directory.
  ASSERT_TRUE(QDir::setCurrent(previous));
}

TEST_F(MailMessageQueueBackupperTest, DamagedFileIsNotRestoredAndStays) {
  const QString session = m_directory.filePath(QStringLiteral("outbox"));
  const QString backup = session + ".mail.backup";
  const struct {
    const char *name;
    QByteArray bytes;
  } cases[] = {
      {"second message without its body type",
       storedQueue({storedMessage(numberedMail(1)), storedMessage(numberedMail(2), false)})},
      {"not an ArgList", QByteArray("\x7f secret mail text", 18)},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(writeFile(backup, c.bytes));
    ScriptedSmtpServer server({{reply("220 ready\r\n"), reply("250 AUTH PLAIN\r\n"),
                                reply("235 ok\r\n")}});
    LogCapture capture;
    RecordingClient recording(config(server.port()), session);
    // The size only: the bytes are mail.
    EXPECT_EQ(capture.texts(QtCriticalMsg),
              QStringList{"Failed to parse serialized SMTP backup, size: " +
                          QString::number(c.bytes.size())});
    // Waiting for AUTH shows that the client still works after the failed restore. value(0) gives
    // an empty transcript while no connection exists yet.
    ASSERT_TRUE(waitUntil([&] { return server.transcripts().value(0).contains("AUTH"); }));
    recording.destroy();
    // Destroying a client with an empty queue must neither overwrite nor delete the file it could
    // not read.
    EXPECT_EQ(readFile(backup), c.bytes);
    EXPECT_FALSE(server.transcripts().first().contains("MAIL FROM"));
  }
}

}  // namespace
