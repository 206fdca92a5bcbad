/*
 * Runs the SMTP client against a scripted server on the loopback address and compares the exact
 * bytes the client wrote, the completions it reported and what it logged. A test gives the server
 * one list of replies per connection, queues messages with send() and waits for the completions.
 * The number of transcripts then tells how often the client connected, which is how retries are
 * proved or ruled out. The fixture trusts the test CA and sets the reconnect delay to 0; both must
 * be in place before a client starts.
 */
#include <gmock/gmock.h>

#include <QTemporaryDir>

#include "LogCapture.h"
#include "MailTestSupport.h"
#include "SmtpClient.h"
#include "UtcClock.h"
#include "impl/SmtpMailSender.h"

using namespace email_kit_test;
using email_kit_impl::SmtpMailSender;
using test_support::LogCapture;

namespace {

const ServerStep kGreeting = reply("220 mail.example.test ready\r\n");
// Offers no STARTTLS, so on an unencrypted connection a client gets past this reply only if its
// config allows going on without TLS. The "250-" line announces a further line and "250 " ends the
// reply.
const ServerStep kAuthPlainOffered = reply("250-mail.example.test\r\n250 AUTH LOGIN PLAIN\r\n");
const ServerStep kAccepted = reply("235 accepted\r\n");
const QByteArray kEhlo = "EHLO 127.0.0.1\r\n";
const QByteArray kQuit = "QUIT\r\n";

// The AUTH PLAIN argument is NUL, user, NUL, password in Base64. The NULs are built with a length
// because a "\0" literal would be taken as an empty string and vanish.
QByteArray authPlain(const QByteArray &user, const QByteArray &password) {
  return "AUTH PLAIN " + (QByteArray(1, '\0') + user + QByteArray(1, '\0') + password).toBase64() +
         "\r\n";
}

// The server's side of one accepted message.
QList<ServerStep> transferSteps() {
  // One step each for MAIL FROM, a single RCPT TO, DATA and the content. A message with two
  // recipients would need one more step, otherwise the replies shift by one command. dataReply()
  // makes the server read on to the closing dot line instead of answering each content line.
  return {reply("250 sender ok\r\n"), reply("250 recipient ok\r\n"), dataReply(),
          reply("250 queued\r\n")};
}

// The client's side of one message to one recipient.
QByteArray transfer(const EmailMessage &message) {
  QByteArray bytes = "MAIL FROM: <" + message.sender().address().toLatin1() + ">\r\n";
  for (const EmailAddress &recipient : message.recipients()) {
    bytes += "RCPT TO: <" + recipient.address().toLatin1() + ">\r\n";
  }
  // The content comes from the same function of the sender class, so the transcripts check that it
  // is sent whole and in its place, not how it is formatted.
  return bytes + "DATA\r\n" + SmtpMailSender::composeContent(message, QByteArray());
}

// With the defaults the connection starts in plain text and must be upgraded by STARTTLS. The
// password is "secret" in each config made here, which the log check for credentials relies on.
SmtpClientConfig config(quint16 port, SmtpConnectionMode mode = SmtpConnectionMode::Smtp,
                        bool isUnencryptedAllowed = false,
                        const QString &userName = QStringLiteral("mailer")) {
  return SmtpClientConfig(mode, QStringLiteral("127.0.0.1"), port, userName,
                          QStringLiteral("secret"), isUnencryptedAllowed);
}

// Shared surroundings of the session tests: a trusted test CA, a fixed clock and retries without
// delay. The delay and the timeouts are set through static functions and outlive a single test, so
// TearDown puts them back.
class SmtpClientImplTest : public testing::Test {
 protected:
  void SetUp() override {
    const QString caFile = copyFixture(QStringLiteral("ca.pem"), m_directory.path());
    // The path is empty when the copy failed; stopping here gives a clearer failure than TLS
    // errors in each test that encrypts.
    ASSERT_FALSE(caFile.isEmpty());
    m_trust = std::make_unique<TrustedTestCa>(caFile);
    // letRetriesHappen() only turns the event loop briefly, so a longer delay would let an
    // unwanted retry go unseen.
    SmtpClient::setReconnectDelayForTesting(0);
  }
  void TearDown() override {
    SmtpClient::setReconnectDelayForTesting(5000);
    SmtpClient::setTimeoutsForTesting(SmtpTimeouts());
  }

  // Every wait as short as a test can afford.
  static void shortenTimeouts() { SmtpClient::setTimeoutsForTesting({300, 300, 300, 300}); }

  // Declared before m_trust and therefore destroyed after it: the CA file is still there while the
  // trust is being undone.
  QTemporaryDir m_directory;
  // The expected content is composed at another moment than the one sent, so a time taken from the
  // clock has to be equal in both.
  FixedUtcClock m_clock{1740989107000};
  // Held by pointer because the CA file path is known only once SetUp has copied the fixture.
  std::unique_ptr<TrustedTestCa> m_trust;
};

TEST_F(SmtpClientImplTest, SessionSetUpSpeaksTheDialogueExactly) {
  // Each row is one way through the set-up, followed by one message and QUIT. In the row with
  // extra plain text, "250 x" arrives together with the STARTTLS go-ahead; if it were taken as the
  // answer to the second EHLO, the client would see no AUTH offer and the transcript would differ.
  const struct {
    const char *name;
    SmtpConnectionMode mode;
    bool isUnencryptedAllowed;
    QString userName;
    // Step 0 is the greeting, and each later step answers one line of the client. In the AUTH
    // LOGIN rows the user name and the password are separate lines, so each needs its own step; an
    // empty user name still sends an empty line.
    QList<ServerStep> script;
    // Holds decrypted bytes, so the rows read alike with and without TLS. After STARTTLS a second
    // EHLO is expected, because what the server offered before encryption no longer counts.
    QByteArray transcript;
  } cases[] = {
      {"two-line greeting, STARTTLS, second EHLO, AUTH PLAIN", SmtpConnectionMode::Smtp, false,
       "mailer",
       QList<ServerStep>{reply("220-mail.example.test first\r\n220 second\r\n"),
                         reply("250-mail.example.test\r\n250-AUTH LOGIN PLAIN\r\n250 STARTTLS\r\n"),
                         reply("220 go ahead\r\n", ServerStep::StartTls), kAuthPlainOffered,
                         kAccepted} +
           transferSteps(),
       kEhlo + "STARTTLS\r\n" + kEhlo + authPlain("mailer", "secret") +
           transfer(numberedMail(1)) + kQuit},
      {"plain text sent with the STARTTLS go-ahead is never read", SmtpConnectionMode::Smtp,
       false, "mailer",
       QList<ServerStep>{kGreeting, reply("250-mail.example.test\r\n250 STARTTLS\r\n"),
                         reply("220 go\r\n250 x\r\n", ServerStep::StartTls), kAuthPlainOffered,
                         kAccepted} +
           transferSteps(),
       kEhlo + "STARTTLS\r\n" + kEhlo + authPlain("mailer", "secret") +
           transfer(numberedMail(1)) + kQuit},
      {"AUTH PLAIN with an empty user name, unencrypted allowed", SmtpConnectionMode::Smtp, true,
       "",
       QList<ServerStep>{kGreeting,
                         reply("250-mail.example.test\r\n250-STARTTLS\r\n250 AUTH PLAIN\r\n"),
                         kAccepted} +
           transferSteps(),
       kEhlo + authPlain("", "secret") + transfer(numberedMail(1)) + kQuit},
      {"AUTH LOGIN when PLAIN is not offered in capitals", SmtpConnectionMode::Smtp, true, "",
       QList<ServerStep>{kGreeting, reply("250-mail.example.test\r\n250 AUTH login plain\r\n"),
                         reply("334 VXNlcm5hbWU6\r\n"), reply("334 cGFzc3dvcmQ6\r\n"), kAccepted} +
           transferSteps(),
       kEhlo + "AUTH LOGIN\r\n" + "\r\n" + "c2VjcmV0\r\n" + transfer(numberedMail(1)) + kQuit},
      {"AUTH LOGIN with a user name", SmtpConnectionMode::Smtp, true, "mailer",
       QList<ServerStep>{kGreeting, reply("250-mail.example.test\r\n250 AUTH LOGIN\r\n"),
                         reply("334 VXNlcm5hbWU6\r\n"), reply("334 UGFzc3dvcmQ6\r\n"), kAccepted} +
           transferSteps(),
       kEhlo + "AUTH LOGIN\r\n" + "bWFpbGVy\r\n" + "c2VjcmV0\r\n" + transfer(numberedMail(1)) +
           kQuit},
      {"SMTPS: TLS before the greeting", SmtpConnectionMode::Smtps, false, "mailer",
       QList<ServerStep>{kGreeting, kAuthPlainOffered, kAccepted} + transferSteps(),
       kEhlo + authPlain("mailer", "secret") + transfer(numberedMail(1)) + kQuit},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedSmtpServer server({c.script}, c.mode == SmtpConnectionMode::Smtps);
    LogCapture capture;
    RecordingClient recording(config(server.port(), c.mode, c.isUnencryptedAllowed, c.userName));
    ASSERT_TRUE(recording.client->send(numberedMail(1), QStringLiteral("tag")));
    ASSERT_TRUE(waitUntil([&] { return !recording.finished.isEmpty(); }));
    EXPECT_EQ(recording.finished, (QList<Finished>{{"tag", SmtpClientError::NoError}}));
    // Going while ready says goodbye.
    recording.destroy();
    // QUIT is written while the client is being destroyed and reaches the server only in later
    // turns of the event loop, so the transcript cannot be compared right away.
    ASSERT_TRUE(waitUntil([&] { return server.transcripts().first().endsWith(kQuit); }));
    // A list with a single entry also shows that the whole exchange used one connection.
    EXPECT_EQ(server.transcripts(), QList<QByteArray>{c.transcript});
    EXPECT_TRUE(capture.contains(QtInfoMsg, "SMTP session ready.."));
    EXPECT_TRUE(capture.texts(QtWarningMsg).isEmpty()) << capture.texts().join("\n").toStdString();
    // Credentials never reach the log, in any form.
    const std::string log = capture.texts().join("\n").toStdString();
    // The password is searched for in plain and in the encoded forms that AUTH LOGIN and AUTH
    // PLAIN put on the wire.
    for (const char *secret : {"secret", "c2VjcmV0", "AG5hqUaontUpRUUyZDP="}) {
      EXPECT_THAT(log, testing::Not(testing::HasSubstr(secret)));
    }
  }
}

TEST_F(SmtpClientImplTest, RefusedSessionFailsEveryQueuedMessageWithoutRetry) {
  // Each script ends with the reply that stops the session, and each transcript with the command
  // before it, so nothing more may be sent, not even QUIT. The LOGIN and credentials rows use
  // Smtps because this config requires encryption, and TLS from the start lets the script go
  // straight to AUTH.
  const struct {
    const char *name;
    SmtpConnectionMode mode;
    QList<ServerStep> script;
    QByteArray transcript;
    // AuthError stands for credentials the server turned down. A refused AUTH LOGIN command or an
    // unexpected prompt counts as SmtpServerError, since no credentials were judged.
    SmtpClientError error;
    QtMsgType logType;
    QString log;
  } cases[] = {
      {"greeting refused", SmtpConnectionMode::Smtp, {reply("554 go away\r\n")}, "",
       SmtpClientError::SmtpServerError, QtInfoMsg,
       "SMTP Server opening message failure, code: 554"},
      {"EHLO refused", SmtpConnectionMode::Smtp, {kGreeting, reply("502 what\r\n")}, kEhlo,
       SmtpClientError::SmtpServerError, QtWarningMsg, "SMTP EHLO failed, code: 502"},
      {"no STARTTLS while encryption is required", SmtpConnectionMode::Smtp,
       {kGreeting, kAuthPlainOffered}, kEhlo, SmtpClientError::ConnectionError, QtWarningMsg,
       "SMTP Server doesn't support STARTTLS, but Client (config) requires encrypted connection"},
      {"STARTTLS refused", SmtpConnectionMode::Smtp,
       {kGreeting, reply("250 STARTTLS\r\n"), reply("454 not now\r\n")}, kEhlo + "STARTTLS\r\n",
       SmtpClientError::SmtpServerError, QtWarningMsg,
       "SMTP STARTTLS procedure failed, code: 454"},
      {"AUTH LOGIN refused", SmtpConnectionMode::Smtps,
       {kGreeting, reply("250 AUTH LOGIN\r\n"), reply("504 no\r\n")}, kEhlo + "AUTH LOGIN\r\n",
       SmtpClientError::SmtpServerError, QtWarningMsg,
       "SMTP AUTH LOGIN procedure failed, code: 504"},
      {"AUTH LOGIN asks for something else", SmtpConnectionMode::Smtps,
       {kGreeting, reply("250 AUTH LOGIN\r\n"), reply("334 Zm9vOg==\r\n")},
       kEhlo + "AUTH LOGIN\r\n", SmtpClientError::SmtpServerError, QtWarningMsg,
       "SMTP AUTH LOGIN procedure failed, server requested unknown credential: \"foo:\""},
      {"credentials refused", SmtpConnectionMode::Smtps,
       {kGreeting, kAuthPlainOffered, reply("535 bad credentials\r\n")},
       kEhlo + authPlain("mailer", "secret"), SmtpClientError::AuthError, QtWarningMsg,
       "SMTP AUTH procedure failed, code: 535"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedSmtpServer server({c.script}, c.mode == SmtpConnectionMode::Smtps);
    LogCapture capture;
    RecordingClient recording(config(server.port(), c.mode));
    ASSERT_TRUE(recording.client->send(numberedMail(1), QStringLiteral("first")));
    // The second message never gets its turn, yet must be reported with the same error and after
    // the first.
    ASSERT_TRUE(recording.client->send(numberedMail(2), QStringLiteral("second")));
    ASSERT_TRUE(waitUntil([&] { return recording.finished.size() == 2; }));
    EXPECT_EQ(recording.finished,
              (QList<Finished>{{"first", c.error}, {"second", c.error}}));
    EXPECT_TRUE(capture.contains(c.logType, c.log)) << capture.texts().join("\n").toStdString();
    // Gives a wrongly started reconnect time to show up as a second entry in the transcripts.
    letRetriesHappen();
    EXPECT_EQ(server.transcripts(), QList<QByteArray>{c.transcript});
  }
}

TEST_F(SmtpClientImplTest, CertificateForAnotherHostEndsTheSessionWithoutRetry) {
  // The certificate fails on the host name alone: the exact list of warnings below has no
  // complaint about an untrusted issuer.
  ScriptedSmtpServer server({{kGreeting}}, true, QStringLiteral("wrong"));
  LogCapture capture;
  RecordingClient recording(config(server.port(), SmtpConnectionMode::Smtps));
  ASSERT_TRUE(recording.client->send(numberedMail(1), QStringLiteral("tag")));
  ASSERT_TRUE(waitUntil([&] { return !recording.finished.isEmpty(); }));
  EXPECT_EQ(recording.finished, (QList<Finished>{{"tag", SmtpClientError::ConnectionError}}));
  // The handshake failure as Qt's debug stream writes it (13 is SslHandshakeFailedError).
  EXPECT_EQ(capture.texts(QtWarningMsg),
            (QStringList{"SSL Handshake failed: QList(\"The host name did not match any of the "
                         "valid hosts for this certificate\")",
                         "Socket Error: QAbstractSocket::SocketError(13)"}));
  letRetriesHappen();
  EXPECT_EQ(server.connectionCount(), 1);
  // The server records a connection before the TLS handshake starts, so one empty entry means the
  // client connected but sent no SMTP command.
  EXPECT_EQ(server.transcripts(), QList<QByteArray>{QByteArray()});
}

TEST_F(SmtpClientImplTest, MessagesQueuedBeforeReadyGoOutInOrder) {
  // One set-up followed by three transfers: the session is expected to be reused, without a new
  // greeting or login between messages.
  ScriptedSmtpServer server({QList<ServerStep>{kGreeting, kAuthPlainOffered, kAccepted} +
                             transferSteps() + transferSteps() + transferSteps()});
  RecordingClient recording(config(server.port(), SmtpConnectionMode::Smtp, true));
  for (int i = 1; i <= 3; ++i) {
    ASSERT_TRUE(recording.client->send(numberedMail(i), QStringLiteral("tag %1").arg(i)));
  }
  ASSERT_TRUE(waitUntil([&] { return recording.finished.size() == 3; }));
  EXPECT_EQ(recording.finished, (QList<Finished>{{"tag 1", SmtpClientError::NoError},
                                                 {"tag 2", SmtpClientError::NoError},
                                                 {"tag 3", SmtpClientError::NoError}}));
  // No QUIT at the end, because the client is still alive and its session stays open.
  EXPECT_EQ(server.transcripts(),
            QList<QByteArray>{kEhlo + authPlain("mailer", "secret") + transfer(numberedMail(1)) +
                              transfer(numberedMail(2)) + transfer(numberedMail(3))});
}

TEST_F(SmtpClientImplTest, ConnectionDroppedAfterDataSendsTheMessageAgain) {
  const QList<ServerStep> session{kGreeting, kAuthPlainOffered, kAccepted};
  // The first connection accepts sender and recipient, then closes in answer to DATA, before any
  // content was sent. The second script has room for both messages.
  ScriptedSmtpServer server(
      {session + QList<ServerStep>{reply("250 ok\r\n"), reply("250 ok\r\n"),
                                   reply("", ServerStep::Close)},
       session + transferSteps() + transferSteps()});
  LogCapture capture;
  RecordingClient recording(config(server.port(), SmtpConnectionMode::Smtp, true));
  ASSERT_TRUE(recording.client->send(numberedMail(1), QStringLiteral("first")));
  ASSERT_TRUE(recording.client->send(numberedMail(2), QStringLiteral("second")));
  ASSERT_TRUE(waitUntil([&] { return recording.finished.size() == 2; }));
  EXPECT_EQ(recording.finished, (QList<Finished>{{"first", SmtpClientError::NoError},
                                                 {"second", SmtpClientError::NoError}}));
  const QByteArray setUp = kEhlo + authPlain("mailer", "secret");
  // The interrupted message starts over from MAIL FROM and still goes ahead of the second one, so
  // the order of the queue survives the reconnect.
  EXPECT_EQ(server.transcripts(),
            (QList<QByteArray>{setUp + "MAIL FROM: <admin@example.test>\r\n"
                                       "RCPT TO: <bea@example.test>\r\nDATA\r\n",
                               setUp + transfer(numberedMail(1)) + transfer(numberedMail(2))}));
  EXPECT_TRUE(capture.contains(QtInfoMsg,
                               "Connection closed: 127.0.0.1:" + QString::number(server.port())));
}

TEST_F(SmtpClientImplTest, RefusedRecipientFailsOnlyItsMessage) {
  EmailMessage twoRecipients = numberedMail(1);
  twoRecipients = EmailMessage(twoRecipients.sender(),
                               {EmailAddress(QStringLiteral("bea@example.test"), QString()),
                                EmailAddress(QStringLiteral("cem@example.test"), QString())},
                               twoRecipients.subject(), twoRecipients.body(), 0);
  // The first recipient is accepted and the second gets 550, after which the steps of the next
  // message follow at once.
  ScriptedSmtpServer server(
      {QList<ServerStep>{kGreeting, kAuthPlainOffered, kAccepted, reply("250 ok\r\n"),
                         reply("250 ok\r\n"), reply("550 no such user\r\n")} +
       transferSteps()});
  LogCapture capture;
  RecordingClient recording(config(server.port(), SmtpConnectionMode::Smtp, true));
  ASSERT_TRUE(recording.client->send(twoRecipients, QStringLiteral("first")));
  ASSERT_TRUE(recording.client->send(numberedMail(2), QStringLiteral("second")));
  ASSERT_TRUE(waitUntil([&] { return recording.finished.size() == 2; }));
  EXPECT_EQ(recording.finished, (QList<Finished>{{"first", SmtpClientError::SmtpServerError},
                                                 {"second", SmtpClientError::NoError}}));
  // One refused recipient drops the whole message: no DATA follows, so the accepted recipient gets
  // nothing either. The next MAIL FROM comes directly on the same connection, with no other
  // command in between.
  EXPECT_EQ(server.transcripts(),
            QList<QByteArray>{kEhlo + authPlain("mailer", "secret") +
                              "MAIL FROM: <admin@example.test>\r\n"
                              "RCPT TO: <bea@example.test>\r\n"
                              "RCPT TO: <cem@example.test>\r\n" +
                              transfer(numberedMail(2))});
  EXPECT_TRUE(capture.contains(QtInfoMsg, "SMTP Server RECEIPT TO command failed, code: 550"));
}

TEST_F(SmtpClientImplTest, ServerThatKeepsClosingFailsTheQueueAfterThreeRetries) {
  // The only script repeats for each connection, so every attempt is closed before a greeting.
  ScriptedSmtpServer server({{reply("", ServerStep::Close)}});
  RecordingClient recording(config(server.port()));
  ASSERT_TRUE(recording.client->send(numberedMail(1), QStringLiteral("first")));
  ASSERT_TRUE(recording.client->send(numberedMail(2), QStringLiteral("second")));
  ASSERT_TRUE(waitUntil([&] { return recording.finished.size() == 2; }));
  EXPECT_EQ(recording.finished, (QList<Finished>{{"first", SmtpClientError::ConnectionError},
                                                 {"second", SmtpClientError::ConnectionError}}));
  letRetriesHappen();
  // One first attempt and three retries make 4 connections, shared by both queued messages rather
  // than counted for each.
  EXPECT_EQ(server.connectionCount(), 4);

  // The next message tries again, with three retries of its own.
  ASSERT_TRUE(recording.client->send(numberedMail(3), QStringLiteral("third")));
  ASSERT_TRUE(waitUntil([&] { return recording.finished.size() == 3; }));
  EXPECT_EQ(recording.finished.last(), Finished("third", SmtpClientError::ConnectionError));
  letRetriesHappen();
  // The retry count starts afresh after the queue has failed: 4 connections from before plus 1
  // attempt and 3 retries.
  EXPECT_EQ(server.connectionCount(), 8);
}

// Silence, a line that never carries a reply and a line without end: none may hold the
// session, or the memory, for good.
TEST_F(SmtpClientImplTest, ASessionWithAServerThatNeverCompletesItsDialogueEnds) {
  // 8388608 bytes, 2048 times the limit of 4096, with no line end that would ever complete the
  // reply.
  const QByteArray endless(8 * 1024 * 1024, 'x');
  const struct {
    const char *name;
    QList<ServerStep> script;
    SmtpClientError error;
    // Silence counts as a connection failure and is retried, giving 1 + 3 = 4 connections. An
    // overlong line is a server error and ends it after 1. The last row is just past the limit:
    // "220 " and 4093 characters make 4097 bytes before the line end, and having a line end does
    // not save it.
    int connections;
    QString warning;
  } cases[] = {
      {"no greeting", {reply("")}, SmtpClientError::ConnectionError, 4,
       "No reply from the SMTP server within 300 ms: 127.0.0.1:%1"},
      {"a greeting without a reply code", {reply("hello there\r\n")},
       SmtpClientError::ConnectionError, 4,
       "No reply from the SMTP server within 300 ms: 127.0.0.1:%1"},
      {"no answer to EHLO", {kGreeting}, SmtpClientError::ConnectionError, 4,
       "No reply from the SMTP server within 300 ms: 127.0.0.1:%1"},
      {"8 MB without a line end", {reply("220 " + endless)}, SmtpClientError::SmtpServerError, 1,
       "SMTP server sent a reply line longer than 4096 bytes, closing the connection: "
       "127.0.0.1:%1"},
      {"a whole line over the limit", {reply("220 " + QByteArray(4093, 'x') + "\r\n")},
       SmtpClientError::SmtpServerError, 1,
       "SMTP server sent a reply line longer than 4096 bytes, closing the connection: "
       "127.0.0.1:%1"},
  };
  // The 300 ms set here also appear in the expected warnings. A silent row waits them out on 4
  // connections, about 1.2 seconds in all.
  shortenTimeouts();
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedSmtpServer server({c.script});
    LogCapture capture;
    RecordingClient recording(config(server.port(), SmtpConnectionMode::Smtp, true));
    ASSERT_TRUE(recording.client->send(numberedMail(1), QStringLiteral("tag")));
    ASSERT_TRUE(waitUntil([&] { return !recording.finished.isEmpty(); }));
    EXPECT_EQ(recording.finished, (QList<Finished>{{"tag", c.error}}));
    letRetriesHappen();
    EXPECT_EQ(server.connectionCount(), c.connections);
    // One warning for each connection, so no attempt may fail silently or report twice. The %1 in
    // the expected text becomes the port of this row's server.
    EXPECT_EQ(capture.texts(QtWarningMsg).filter(c.warning.arg(server.port())).size(),
              c.connections)
        << capture.texts(QtWarningMsg).join('\n').toStdString();
  }
}

// After the final "." the server may have taken the mail, so a wait that runs out there fails
// it; before that the mail goes again on the next connection.
TEST_F(SmtpClientImplTest, AMailMetWithSilenceAfterItsFinalDotIsNotSentAgain) {
  const QList<ServerStep> session{kGreeting, kAuthPlainOffered, kAccepted};
  const QByteArray setUp = kEhlo + authPlain("mailer", "secret");
  const struct {
    const char *name;
    // The silence comes from the script running out, as the server answers nothing past its end.
    // In the first row the last step answers DATA, so the content is read in full but never
    // confirmed; in the second row MAIL FROM already gets no answer.
    QList<ServerStep> firstConnection;
    QList<Finished> finished;
    // Shows which messages went out again: the second connection carries only message 2 when the
    // first may have been delivered, and both when it cannot have been.
    QList<QByteArray> transcripts;
  } cases[] = {
      {"silent after the final dot",
       session + QList<ServerStep>{reply("250 ok\r\n"), reply("250 ok\r\n"), dataReply()},
       {{"first", SmtpClientError::ConnectionError}, {"second", SmtpClientError::NoError}},
       {setUp + transfer(numberedMail(1)), setUp + transfer(numberedMail(2))}},
      {"silent after MAIL FROM", session,
       {{"first", SmtpClientError::NoError}, {"second", SmtpClientError::NoError}},
       {setUp + "MAIL FROM: <admin@example.test>\r\n",
        setUp + transfer(numberedMail(1)) + transfer(numberedMail(2))}},
  };
  shortenTimeouts();
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // The second connection can take two messages in either row, so a wrongly repeated first mail
    // would be accepted and seen in the transcript instead of stalling the test.
    ScriptedSmtpServer server({c.firstConnection, session + transferSteps() + transferSteps()});
    LogCapture capture;
    RecordingClient recording(config(server.port(), SmtpConnectionMode::Smtp, true));
    ASSERT_TRUE(recording.client->send(numberedMail(1), QStringLiteral("first")));
    ASSERT_TRUE(recording.client->send(numberedMail(2), QStringLiteral("second")));
    ASSERT_TRUE(waitUntil([&] { return recording.finished.size() == 2; }));
    EXPECT_EQ(recording.finished, c.finished);
    EXPECT_EQ(server.transcripts(), c.transcripts);
  }
}

}  // namespace
