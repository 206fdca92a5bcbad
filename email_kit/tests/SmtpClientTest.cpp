/*
 * Exercises the mail client through send and its finished signal: what is refused at once, what a
 * deleted client reports, and how a fake factory stands in for the real client while it exists.
 * ObservedClient collects the completions of one client, and runEventLoopTurns lets queued work
 * run before a test looks at them. The settings point to one silent local server, so no mail here
 * completes through a real conversation.
 */
#include <gmock/gmock.h>

#include <QCoreApplication>
#include <QList>
#include <QPair>
#include <memory>

#include "FakeSmtpClient.h"
#include "LogCapture.h"
#include "MailTestSupport.h"
#include "SmtpClient.h"

using email_kit_test::Finished;
using email_kit_test::ScriptedSmtpServer;
using email_kit_test::ServerStep;
using test_support::FakeSmtpClientFactory;
using test_support::LogCapture;

namespace {

// Settings of a local server that never answers: clients connect and wait for its greeting.
// It lives as long as the test program.
const SmtpClientConfig &localConfig() {
  // Built on the first call and not deleted, so its destructor does not run during static
  // destruction, when the Qt application object may be gone. The script holds one empty list of
  // steps.
  static auto *server = new ScriptedSmtpServer(QList<QList<ServerStep>>{QList<ServerStep>{}});
  // Has to come after the server, whose port it takes. Both are set up once, so later calls return
  // the same settings and can be compared with them.
  static const SmtpClientConfig config(QStringLiteral("127.0.0.1"), server->port(),
                                       QStringLiteral("ann"), QStringLiteral("secret"));
  return config;
}

EmailMessage messageTo(const QString &recipientAddress,
                       const QString &senderAddress = QStringLiteral("admin@example.test")) {
  return EmailMessage(EmailAddress(senderAddress, QStringLiteral("Admin")),
                      {EmailAddress(recipientAddress, QStringLiteral("Bea"))},
                      QStringLiteral("Subject"), QStringLiteral("Body"), EmailMessage::PlainText);
}

// A client of SmtpClient::create with every completion it reports.
struct ObservedClient {
  explicit ObservedClient(const SmtpClientConfig &config = localConfig(),
                          const QString &sessionName = QString())
      : client(SmtpClient::create(config, sessionName, &parent)) {
    // The lambda holds this, so the object has to stay where it was built; the QObject member
    // already rules out copying.
    QObject::connect(client, &SmtpClient::mailMessageSendingFinished,
                     [this](const QString &mailTag, const SmtpClientError &error) {
                       finished.append({mailTag, error});
                     });
  }

  // Declared before client, because members are initialised in this order and the client's
  // initialiser passes &parent to create.
  QObject parent;
  SmtpClient *client;
  QList<Finished> finished;
};

void runEventLoopTurns() {
  // Several passes, so that an event posted during one can still be delivered in the next. Nothing
  // waits here: a pass ends when no event is pending.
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
  // An address becomes part of a command line that ends with CR LF, so a line break in it would
  // split the command in two. The rows put the break at the end, in the middle and in the sender.
  const Case cases[] = {
      {"null message", localConfig(), EmailMessage(), QtWarningMsg, "Mail message is null"},
      {"null config", SmtpClientConfig(), messageTo("b@example.test"), QtCriticalMsg,
       "SMTP config is is null"},
      {"no recipients", localConfig(),
       EmailMessage(EmailAddress("admin@example.test", "Admin"), {}, "Subject", "Body", 0),
       QtWarningMsg, "Mail message has no recipients"},
      {"recipient ends with CR LF", localConfig(), messageTo("b@example.test\r\n"), QtWarningMsg,
       "Refused recipient address with a line break: \"b@example.test\\r\\n\""},
      {"LF inside the recipient", localConfig(), messageTo("b@example.test\nRCPT TO:<x@y>"),
       QtWarningMsg,
       "Refused recipient address with a line break: \"b@example.test\\nRCPT TO:<x@y>\""},
      {"CR in the sender", localConfig(), messageTo("b@example.test", "admin@example.test\r"),
       QtWarningMsg, "Refused sender address with a line break: \"admin@example.test\\r\""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    ObservedClient observed(c.config);
    // Starts after the client is made, so that what creation logs stays out of the comparison
    // below.
    LogCapture capture;
    EXPECT_FALSE(observed.client->send(c.message, QStringLiteral("tag")));
    runEventLoopTurns();
    EXPECT_TRUE(observed.finished.isEmpty());
    // Nothing else worse than information: connecting to the silent server logs only that.
    EXPECT_EQ(capture.texts(QtWarningMsg) + capture.texts(QtCriticalMsg), QStringList{c.logText});
    // The joined list above shows that the text came once at one of two levels; this tells which
    // level it was.
    EXPECT_TRUE(capture.contains(c.logType, c.logText));
  }
}

TEST(SmtpClientTest, ClientDeletedBeforeTheNextTurnReportsNothing) {
  // Outlives the inner scope, since the lambda refers to it and the turns run later. The parent
  // takes the client with it before an event is processed, so a completion still queued must be
  // dropped.
  int finishedCount = 0;
  {
    QObject parent;
    SmtpClient *client = SmtpClient::create(localConfig(), QString(), &parent);
    QObject::connect(client, &SmtpClient::mailMessageSendingFinished, [&] { ++finishedCount; });
    EXPECT_TRUE(client->send(messageTo("b@example.test"), QString()));
  }
  runEventLoopTurns();
  EXPECT_EQ(finishedCount, 0);
}

TEST(SmtpClientTest, FakeFactoryRecordsMailAndFinishesAsTold) {
  auto factory = std::make_unique<FakeSmtpClientFactory>();
  {
    ObservedClient observed(localConfig(), QStringLiteral("session"));
    EXPECT_NE(qobject_cast<test_support::FakeSmtpClient *>(observed.client), nullptr);
    EXPECT_EQ(observed.client->parent(), &observed.parent);
    EXPECT_TRUE(observed.client->send(messageTo("b@example.test"), QStringLiteral("ok")));
    // Affects the second mail alone: "ok" still finishes with NoError below, so a completion
    // carries the error that was set when its mail was sent.
    factory->setFinishError(SmtpClientError::AuthError);
    EXPECT_TRUE(observed.client->send(messageTo("c@example.test"), QStringLiteral("auth")));
    // The real client's refusals hold for the fake too.
    EXPECT_FALSE(observed.client->send(EmailMessage(), QStringLiteral("null")));
    EXPECT_TRUE(observed.finished.isEmpty());
    runEventLoopTurns();
    EXPECT_EQ(observed.finished, (QList<Finished>{{"ok", SmtpClientError::NoError},
                                                  {"auth", SmtpClientError::AuthError}}));
  }
  // Three calls of send left two records, as the refused mail is not kept. The list belongs to the
  // factory and outlasts the client; the size is asserted because index 1 is read next.
  ASSERT_EQ(factory->sentMails().size(), 2);
  EXPECT_EQ(factory->sentMails()[1].config, localConfig());
  EXPECT_EQ(factory->sentMails()[1].sessionName, "session");
  EXPECT_EQ(factory->sentMails()[1].message, messageTo("c@example.test"));
  EXPECT_EQ(factory->sentMails()[1].mailTag, "auth");

  factory->setNeverFinish();
  ObservedClient pending;
  EXPECT_TRUE(pending.client->send(messageTo("b@example.test"), QStringLiteral("late")));
  runEventLoopTurns();
  EXPECT_TRUE(pending.finished.isEmpty());
  // Completes the waiting mail directly: the result is checked without another turn of the event
  // loop.
  factory->finishPending(SmtpClientError::ConnectionError);
  EXPECT_EQ(pending.finished, (QList<Finished>{{"late", SmtpClientError::ConnectionError}}));

  factory->setRefusingSend(true);
  EXPECT_FALSE(pending.client->send(messageTo("b@example.test"), QString()));
  // Counts clients, not mails: observed and pending, for five calls of send.
  EXPECT_EQ(factory->createdClientCount(), 2);

  // Gone with the factory: the real client again.
  factory.reset();
  ObservedClient real;
  EXPECT_EQ(qobject_cast<test_support::FakeSmtpClient *>(real.client), nullptr);
}

}  // namespace
