/*
 * Sends mail with the real client to a local server process over TLS and checks what arrived, once
 * for STARTTLS and once for TLS from the start. LocalMailServer runs the Python script and reads
 * its output as one JSON object per line: first the port, then what the server saw. The events
 * have to be taken in the order they were written, the login before the mail. SmtpDeliveryTest
 * holds the directory with the certificates and sets the reconnect delay to zero while a test
 * runs.
 */
#include <gmock/gmock.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include "LogCapture.h"
#include "MailTestSupport.h"
#include "SmtpClient.h"

using namespace email_kit_test;
using test_support::LogCapture;

namespace {

// The local SMTP server of Debian's python3-aiosmtpd (fixtures/mail_server.py) on 127.0.0.1,
// offering AUTH only over TLS; stopped when it goes.
class LocalMailServer {
 public:
  LocalMailServer(const QTemporaryDir &directory, const QString &mode) {
    for (const char *name : {"mail_server.py", "server.pem", "server.key"}) {
      copyFixture(QString::fromLatin1(name), directory.path());
    }
    // Debian's interpreter: the first python3 on PATH may not see its packages.
    m_process.start(QStringLiteral("/usr/bin/python3"),
                    {directory.filePath(QStringLiteral("mail_server.py")), mode,
                     directory.filePath(QStringLiteral("server.pem")),
                     directory.filePath(QStringLiteral("server.key")), QStringLiteral("mailer"),
                     QStringLiteral("secret")});
    // Blocks until the server reports its port. If the process does not start or ends first, the
    // object is empty, toInt gives 0 and isRunning is false, so tests assert isRunning before they
    // use the port.
    const QJsonObject ready = nextEvent();
    m_port = quint16(ready.value(QStringLiteral("port")).toInt());
  }
  ~LocalMailServer() {
    // Closes the script's standard input first and gives it 10000 ms to end by itself. A process
    // still running then is killed and waited for, so that the QProcess is not destroyed with a
    // running child.
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(10000)) {
      m_process.kill();
      m_process.waitForFinished();
    }
  }

  quint16 port() const { return m_port; }
  bool isRunning() const { return m_port != 0; }

  // The next event the server reported; empty when none came or the server stopped.
  QJsonObject nextEvent() {
    // Waits for a whole line, so that half an object is not handed to the parser. The second
    // condition ends the wait early when the process is gone; whatever readLine then gives, text
    // that is not a JSON object becomes an empty one.
    if (!waitUntil([&] { return m_process.canReadLine() || m_process.state() == QProcess::NotRunning; })) {
      return {};
    }
    return QJsonDocument::fromJson(m_process.readLine()).object();
  }

 private:
  QProcess m_process;
  quint16 m_port = 0;
};

// A display name and its address, in the form in which the server reports them.
QJsonArray pair(const QString &first, const QString &second) { return {first, second}; }

// Each way of encrypting: the server's mode and the client's.
const std::pair<const char *, SmtpConnectionMode> kEncryptions[] = {
    {"starttls", SmtpConnectionMode::Smtp},
    {"smtps", SmtpConnectionMode::Smtps},
};

class SmtpDeliveryTest : public testing::Test {
 protected:
  void SetUp() override {
    // Trust is later loaded from caFile(), so the copy has to be at that path. A failed assertion
    // in SetUp keeps the test body from running.
    ASSERT_EQ(copyFixture(QStringLiteral("ca.pem"), m_directory.path()), caFile());
    SmtpClient::setReconnectDelayForTesting(0);
  }
  // The delay is set through a static function and so outlasts the test object; 5000 is put back
  // for the tests that run after this one.
  void TearDown() override { SmtpClient::setReconnectDelayForTesting(5000); }
  QString caFile() const { return m_directory.filePath(QStringLiteral("ca.pem")); }

  QTemporaryDir m_directory;
};

TEST_F(SmtpDeliveryTest, MailReachesARealServerOverStartTlsAndSmtps) {
  // The body has a line with nothing but a period, which would end the content early if it were
  // sent as it stands. The names, subject, body and file name carry characters outside ASCII to
  // test their encodings.
  EmailMessage message(
      EmailAddress(QStringLiteral("admin@example.test"), QStringLiteral("Änne Admin")),
      {EmailAddress(QStringLiteral("joerg@example.test"), QStringLiteral("Jörg")),
       EmailAddress(QStringLiteral("cem@example.test"), QStringLiteral("Cem"))},
      QStringLiteral("Prüfung ✓"), QStringLiteral("Grüße\r\n.\r\nand a line of its own"),
      EmailMessage::PlainText);
  QByteArray data;
  for (int i = 0; i < 1000; ++i) {
    // Cut to eight bits, so i = 37 gives 259 and is stored as 3. As 7 and 256 share no factor, the
    // first 256 bytes hold every byte value once, including zero, CR and LF.
    data.append(char(i * 7));
  }
  message.addAttachment(MailAttachment(data, QStringLiteral("größe.bin"), QString()));

  // Held across the loop, so that it covers the handshakes of both modes. The next test leaves it
  // out and gets ConnectionError.
  const TrustedTestCa trust(caFile());
  for (const auto &[mode, connectionMode] : kEncryptions) {
    SCOPED_TRACE(mode);
    LocalMailServer server(m_directory, QString::fromLatin1(mode));
    ASSERT_TRUE(server.isRunning());
    RecordingClient recording(SmtpClientConfig(connectionMode, QStringLiteral("127.0.0.1"),
                                               server.port(), QStringLiteral("mailer"),
                                               QStringLiteral("secret"), false));
    ASSERT_TRUE(recording.client->send(message, QStringLiteral("tag")));
    ASSERT_TRUE(waitUntil([&] { return !recording.finished.isEmpty(); }));
    EXPECT_EQ(recording.finished, (QList<Finished>{{"tag", SmtpClientError::NoError}}));

    const QJsonObject auth = server.nextEvent();
    EXPECT_EQ(auth.value("event").toString(), "auth");
    EXPECT_EQ(auth.value("mechanism").toString(), "PLAIN");
    EXPECT_TRUE(auth.value("ok").toBool());
    const QJsonObject mail = server.nextEvent();
    EXPECT_EQ(mail.value("event").toString(), "mail");
    EXPECT_EQ(mail.value("login").toString(), "mailer");
    EXPECT_EQ(mail.value("mail_from").toString(), "admin@example.test");
    EXPECT_EQ(mail.value("rcpt_tos").toArray(),
              (QJsonArray{"joerg@example.test", "cem@example.test"}));
    EXPECT_EQ(mail.value("from").toArray(),
              QJsonArray{pair(QStringLiteral("Änne Admin"), "admin@example.test")});
    EXPECT_EQ(mail.value("to").toArray(),
              (QJsonArray{pair(QStringLiteral("Jörg"), "joerg@example.test"),
                          pair("Cem", "cem@example.test")}));
    EXPECT_EQ(mail.value("subject").toString(), QStringLiteral("Prüfung ✓"));
    EXPECT_FALSE(mail.value("date").toString().isEmpty());
    EXPECT_EQ(mail.value("content_type").toString(), "text/plain");
    // The server undoes the doubled period.
    EXPECT_EQ(mail.value("body").toString(), QStringLiteral("Grüße\r\n.\r\nand a line of its own"));
    EXPECT_EQ(mail.value("defects").toInt(), 0);
    const QJsonArray attachments = mail.value("attachments").toArray();
    ASSERT_EQ(attachments.size(), 1);
    const QJsonObject attachment = attachments.first().toObject();
    EXPECT_EQ(attachment.value("filename").toString(), QStringLiteral("größe.bin"));
    // The attachment was added with an empty content type, and this default takes its place.
    EXPECT_EQ(attachment.value("content_type").toString(), "application/octet-stream");
    EXPECT_EQ(QByteArray::fromBase64(attachment.value("data").toString().toLatin1()), data);
  }
}

TEST_F(SmtpDeliveryTest, WithoutTheTestCaTheHandshakeFailsOnceAndForAll) {
  for (const auto &[mode, connectionMode] : kEncryptions) {
    SCOPED_TRACE(mode);
    LocalMailServer server(m_directory, QString::fromLatin1(mode));
    ASSERT_TRUE(server.isRunning());
    // A new capture for each mode, so that the single connection counted below belongs to this
    // server.
    LogCapture capture;
    RecordingClient recording(SmtpClientConfig(connectionMode, QStringLiteral("127.0.0.1"),
                                               server.port(), QStringLiteral("mailer"),
                                               QStringLiteral("secret"), false));
    ASSERT_TRUE(recording.client->send(numberedMail(1), QStringLiteral("tag")));
    ASSERT_TRUE(waitUntil([&] { return !recording.finished.isEmpty(); }));
    EXPECT_EQ(recording.finished, (QList<Finished>{{"tag", SmtpClientError::ConnectionError}}));
    // Error 13 is QAbstractSocket::SslHandshakeFailedError: the server was reached, and the
    // failure lies in the TLS handshake.
    EXPECT_TRUE(capture.contains(QtWarningMsg,
                                 "Socket Error: QAbstractSocket::SocketError(13)"));
    // With the reconnect delay at zero a retry would happen within this wait and log a second
    // "Connecting to: " line.
    letRetriesHappen();
    EXPECT_EQ(capture.texts(QtInfoMsg).filter(QStringLiteral("Connecting to: ")).size(), 1);
  }
}

}  // namespace
