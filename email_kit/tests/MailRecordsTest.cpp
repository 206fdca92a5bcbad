/*
 * Checks the mail value types as plain data: how constructor arguments come back from the getters,
 * which inputs make an object null, and how equality and copies behave. No server or event loop
 * takes part; objects are built and compared directly. The attachment test runs a table of inputs,
 * while the other two follow a few objects step by step.
 */
#include <gmock/gmock.h>

#include "EmailAddress.h"
#include "EmailMessage.h"
#include "MailAttachment.h"
#include "SmtpClientConfig.h"

namespace {

TEST(MailRecordsTest, ConfigConstructors) {
  const SmtpClientConfig null;
  EXPECT_TRUE(null.isNull());
  EXPECT_EQ(null.port(), 0);

  const SmtpClientConfig plain(QStringLiteral("mail.example.test"), 587, QStringLiteral("ann"),
                               QStringLiteral("secret"));
  EXPECT_FALSE(plain.isNull());
  EXPECT_EQ(plain.connectionMode(), SmtpConnectionMode::Smtp);
  EXPECT_FALSE(plain.isUnencryptedConnectionAllowed());
  EXPECT_EQ(plain.host(), "mail.example.test");
  EXPECT_EQ(plain.port(), 587);
  EXPECT_EQ(plain.userName(), "ann");
  EXPECT_EQ(plain.password(), "secret");
  // The four-argument form must equal the six-argument one with mode Smtp and unencrypted
  // connections refused, so its defaults stay on the strict side.
  EXPECT_EQ(plain, SmtpClientConfig(SmtpConnectionMode::Smtp, QStringLiteral("mail.example.test"),
                                    587, QStringLiteral("ann"), QStringLiteral("secret"), false));

  const SmtpClientConfig full(SmtpConnectionMode::Smtps, QStringLiteral("mail.example.test"), 465,
                              QStringLiteral("ann"), QStringLiteral("secret"), true);
  EXPECT_EQ(full.connectionMode(), SmtpConnectionMode::Smtps);
  EXPECT_TRUE(full.isUnencryptedConnectionAllowed());
  EXPECT_NE(full, plain);
  // Passing empty values does not produce a null config: the two must differ although the port is
  // 0 in both.
  EXPECT_NE(null, SmtpClientConfig(QString(), 0, QString(), QString()));

  // The text carries the length of the password, 6 for "secret", and not the password itself.
  EXPECT_EQ(plain.toString(),
            "SmtpClientConfig[m_connectionMode=0, m_host=mail.example.test, "
            "m_port=587, m_userName=ann, m_password.size()=6, "
            "m_isUnencryptedConnectionAllowed=false]");
}

TEST(MailRecordsTest, AttachmentWithoutDataOrFileNameIsNull) {
  struct Case {
    const char *name;
    QByteArray data;
    QString fileName;
    QString mimeType;
    bool isNull;
    QString expectedMimeType;
  };
  // Data and file name are both required; if either is empty, the given MIME type is dropped too.
  // A missing MIME type does not make the attachment null but falls back to
  // application/octet-stream.
  const Case cases[] = {
      {"no data", QByteArray(), "a.txt", "text/plain", true, ""},
      {"no file name", "x", "", "text/plain", true, ""},
      {"no MIME type", "x", "a.bin", "", false, "application/octet-stream"},
      {"complete", "x", "a.txt", "text/plain", false, "text/plain"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const MailAttachment attachment(c.data, c.fileName, c.mimeType);
    EXPECT_EQ(attachment.isNull(), c.isNull);
    EXPECT_EQ(attachment.mimeType(), c.expectedMimeType);
    // A null attachment keeps nothing it was given: in the "no data" row the name a.txt must be
    // gone as well.
    if (c.isNull) {
      EXPECT_EQ(attachment, MailAttachment());
      EXPECT_TRUE(attachment.data().isEmpty());
      EXPECT_TRUE(attachment.fileName().isEmpty());
    } else {
      EXPECT_EQ(attachment.data(), c.data);
      EXPECT_EQ(attachment.fileName(), c.fileName);
    }
  }
}

TEST(MailRecordsTest, MessageKeepsItsPartsAndCopiesShareThem) {
  EXPECT_TRUE(EmailMessage().isNull());
  EXPECT_TRUE(EmailAddress().isNull());

  const EmailAddress sender(QStringLiteral("admin@example.test"), QStringLiteral("Admin"));
  const QList<EmailAddress> recipients = {
      EmailAddress(QStringLiteral("b@example.test"), QStringLiteral("Bea")),
      EmailAddress(QStringLiteral("c@example.test"), QString())};
  EmailMessage message(sender, recipients, QStringLiteral("Subject"), QStringLiteral("Body"),
                       EmailMessage::Html);
  EXPECT_FALSE(message.isNull());
  EXPECT_FALSE(sender.isNull());
  EXPECT_EQ(message.sender().address(), "admin@example.test");
  EXPECT_EQ(message.sender().displayName(), "Admin");
  EXPECT_EQ(message.recipients(), recipients);
  EXPECT_EQ(message.subject(), "Subject");
  EXPECT_EQ(message.body(), "Body");
  EXPECT_EQ(message.bodyType(), EmailMessage::Html);
  EXPECT_TRUE(message.attachments().isEmpty());

  // Taken while the list is still empty, so an attachment leaking into data shared between copies
  // would show up here.
  const EmailMessage before = message;
  message.addAttachment(MailAttachment("x", QStringLiteral("a.bin"), QString()));
  // A null attachment is not filtered out, hence the size of 2.
  message.addAttachment(MailAttachment());
  EXPECT_EQ(message.attachments().size(), 2);
  EXPECT_TRUE(before.attachments().isEmpty());
  EXPECT_NE(message, before);
  EXPECT_EQ(message, EmailMessage(message));
}

}  // namespace
