#include <gmock/gmock.h>

#include <QCoreApplication>
#include <QList>
#include <QPair>
#include <memory>

#include "FakeSmtpClient.h"
#include "LogCapture.h"
#include "SmtpClient.h"

using test_support::FakeSmtpClientFactory;
using test_support::LogCapture;

namespace {

using Finished = QPair<QString, SmtpClientError>;

const SmtpClientConfig kConfig(QStringLiteral("mail.example.test"), 587, QStringLiteral("ann"),
                               QStringLiteral("secret"));

EmailMessage messageTo(const QString &recipientAddress,
                       const QString &senderAddress = QStringLiteral("admin@example.test")) {
  return EmailMessage(EmailAddress(senderAddress, QStringLiteral("Admin")),
                      {EmailAddress(recipientAddress, QStringLiteral("Bea"))},
                      QStringLiteral("Subject"), QStringLiteral("Body"), EmailMessage::PlainText);
}

// A client of SmtpClient::create with every completion it reports.
struct ObservedClient {
  explicit ObservedClient(const SmtpClientConfig &config = kConfig,
                          const QString &sessionName = QString())
      : client(SmtpClient::create(config, sessionName, &parent)) {
    QObject::connect(client, &SmtpClient::mailMessageSendingFinished,
                     [this](const QString &mailTag, const SmtpClientError &error) {
                       finished.append({mailTag, error});
                     });
  }

  QObject parent;
  SmtpClient *client;
  QList<Finished> finished;
};

void runEventLoopTurns() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::processEvents();
  }
}

TEST(SmtpClientTest, RefusesWhatItCannotSendAndNeverReportsIt) {
  struct Case {
    const char *name;
    SmtpClientConfig config;
    EmailMessage message;
    QtMsgType logType;
    QString logText;
  };
  const Case cases[] = {
      {"null message", kConfig, EmailMessage(), QtWarningMsg, "Mail message is null"},
      {"null config", SmtpClientConfig(), messageTo("b@example.test"), QtCriticalMsg,
       "SMTP config is is null"},
      {"no recipients", kConfig,
       EmailMessage(EmailAddress("admin@example.test", "Admin"), {}, "Subject", "Body", 0),
       QtWarningMsg, "Mail message has no recipients"},
      {"recipient ends with CR LF", kConfig, messageTo("b@example.test\r\n"), QtWarningMsg,
       "Refused recipient address with a line break: \"b@example.test\\r\\n\""},
      {"LF inside the recipient", kConfig, messageTo("b@example.test\nRCPT TO:<x@y>"),
       QtWarningMsg,
       "Refused recipient address with a line break: \"b@example.test\\nRCPT TO:<x@y>\""},
      {"CR in the sender", kConfig, messageTo("b@example.test", "admin@example.test\r"),
       QtWarningMsg, "Refused sender address with a line break: \"admin@example.test\\r\""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    ObservedClient observed(c.config);
    LogCapture capture;
    EXPECT_FALSE(observed.client->send(c.message, QStringLiteral("tag")));
    runEventLoopTurns();
    EXPECT_TRUE(observed.finished.isEmpty());
    EXPECT_EQ(capture.texts(), QStringList{c.logText});
    EXPECT_TRUE(capture.contains(c.logType, c.logText));
  }
}

TEST(SmtpClientTest, UnbuiltDeliveryReportsEveryAcceptedMessageAsConnectionError) {
  ObservedClient observed(kConfig, QStringLiteral("outbox"));
  EXPECT_EQ(observed.client->config(), kConfig);
  EXPECT_EQ(observed.client->sessionName(), "outbox");
  EXPECT_EQ(observed.client->parent(), &observed.parent);

  LogCapture capture;
  EXPECT_TRUE(observed.client->send(messageTo("b@example.test"), QStringLiteral("first")));
  EXPECT_TRUE(observed.client->send(messageTo("c@example.test"), QStringLiteral("second")));
  // Never from inside send: a caller connects and answers on a later turn.
  EXPECT_TRUE(observed.finished.isEmpty());
  runEventLoopTurns();
  EXPECT_EQ(observed.finished,
            (QList<Finished>{{"first", SmtpClientError::ConnectionError},
                             {"second", SmtpClientError::ConnectionError}}));
  const QString warning =
      "E-mail delivery is not built into this server yet; the mail is not sent";
  EXPECT_EQ(capture.texts(QtWarningMsg), (QStringList{warning, warning}));
}

TEST(SmtpClientTest, ClientDeletedBeforeTheNextTurnReportsNothing) {
  int finishedCount = 0;
  {
    QObject parent;
    SmtpClient *client = SmtpClient::create(kConfig, QString(), &parent);
    QObject::connect(client, &SmtpClient::mailMessageSendingFinished, [&] { ++finishedCount; });
    EXPECT_TRUE(client->send(messageTo("b@example.test"), QString()));
  }
  runEventLoopTurns();
  EXPECT_EQ(finishedCount, 0);
}

TEST(SmtpClientTest, FakeFactoryRecordsMailAndFinishesAsTold) {
  auto factory = std::make_unique<FakeSmtpClientFactory>();
  {
    ObservedClient observed(kConfig, QStringLiteral("session"));
    EXPECT_NE(qobject_cast<test_support::FakeSmtpClient *>(observed.client), nullptr);
    EXPECT_EQ(observed.client->parent(), &observed.parent);
    EXPECT_TRUE(observed.client->send(messageTo("b@example.test"), QStringLiteral("ok")));
    factory->setFinishError(SmtpClientError::AuthError);
    EXPECT_TRUE(observed.client->send(messageTo("c@example.test"), QStringLiteral("auth")));
    // The real client's refusals hold for the fake too.
    EXPECT_FALSE(observed.client->send(EmailMessage(), QStringLiteral("null")));
    EXPECT_TRUE(observed.finished.isEmpty());
    runEventLoopTurns();
    EXPECT_EQ(observed.finished, (QList<Finished>{{"ok", SmtpClientError::NoError},
                                                  {"auth", SmtpClientError::AuthError}}));
  }
  ASSERT_EQ(factory->sentMails().size(), 2);
  EXPECT_EQ(factory->sentMails()[1].config, kConfig);
  EXPECT_EQ(factory->sentMails()[1].sessionName, "session");
  EXPECT_EQ(factory->sentMails()[1].message, messageTo("c@example.test"));
  EXPECT_EQ(factory->sentMails()[1].mailTag, "auth");

  factory->setNeverFinish();
  ObservedClient pending;
  EXPECT_TRUE(pending.client->send(messageTo("b@example.test"), QStringLiteral("late")));
  runEventLoopTurns();
  EXPECT_TRUE(pending.finished.isEmpty());
  factory->finishPending(SmtpClientError::ConnectionError);
  EXPECT_EQ(pending.finished, (QList<Finished>{{"late", SmtpClientError::ConnectionError}}));

  factory->setRefusingSend(true);
  EXPECT_FALSE(pending.client->send(messageTo("b@example.test"), QString()));
  EXPECT_EQ(factory->createdClientCount(), 2);

  // Gone with the factory: the real client again.
  factory.reset();
  ObservedClient real;
  EXPECT_EQ(qobject_cast<test_support::FakeSmtpClient *>(real.client), nullptr);
}

}  // namespace
