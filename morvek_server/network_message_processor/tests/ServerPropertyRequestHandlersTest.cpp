/*
 * Checks the handlers that read and write the directory, push, SMTP and web client options, and
 * those that send a test e-mail and a test push. Tests put options into the server property
 * engine, run handlers against the fixture's server, then compare the typed response or what the
 * engine holds afterwards. Since reads blank the secrets, the set handlers are fed both with
 * values that came from a read and with new secrets. The e-mail tests use a fake client for
 * contents and errors, and the real client against local sockets. Those last ones change static
 * delays and time-outs, which later tests share.
 */
#include <gmock/gmock.h>

#include <QHostAddress>
#include <QTcpServer>
#include <algorithm>

#include "CustomPushOptionsForAndroid.h"
#include "Engine.h"
#include "FakeSmtpClient.h"
#include "LogCapture.h"
#include "RecordingPushNotificationSender.h"
#include "RequestHandlerTestSupport.h"
#include "ServerPropertyEngine.h"
#include "SmtpClient.h"
#include "impl/DirectoryServerOptionsRequestHandler.h"
#include "impl/SendTestEmailRequestHandler.h"
#include "impl/ServerOptionSecrets.h"
#include "impl/ServerPushNotificationOptionsRequestHandler.h"
#include "impl/SetDirectoryServerOptionsRequestHandler.h"
#include "impl/SetServerPushNotificationOptionsRequestHandler.h"
#include "impl/SetSmtpServerOptionsRequestHandler.h"
#include "impl/SetWebClientOptionsRequestHandler.h"
#include "impl/SmtpServerOptionsRequestHandler.h"
#include "impl/TestPushNotificationRequestHandler.h"
#include "impl/WebClientOptionsRequestHandler.h"
#include "server_property/directory_server_options/DirectoryServerOptionsResponse.h"
#include "server_property/server_push_notification_options/ServerPushNotificationOptionsResponse.h"
#include "server_property/server_push_notification_options/TestPushNotificationRequest.h"
#include "server_property/smtp_server_options/SendTestEmailResponse.h"
#include "server_property/smtp_server_options/SmtpServerOptionsResponse.h"
#include "server_property/web_client_options/WebClientOptionsResponse.h"

using namespace client_server_protocol;
using namespace network_message_processor_impl;
using network_message_processor_test::createHandler;
using network_message_processor_test::HandlerRun;
using network_message_processor_test::ServerTestFixture;
using test_support::FakeSmtpClientFactory;

namespace {

// The last two flags are useSmtps and isUnencryptedAllowed, so this is plain SMTP mode with
// unencrypted use not allowed. The password must stay non-empty: the tests tell a blanked or kept
// secret apart by it.
const SmtpServerOptions kSmtpOptions(QStringLiteral("127.0.0.1"), 2525, QStringLiteral("mailer"),
                                     QStringLiteral("smtp-secret"),
                                     QStringLiteral("server@example.com"),
                                     QStringLiteral("Team Server"), false, false);

class ServerPropertyRequestHandlersTest : public ServerTestFixture {
 protected:
  // Goes past the handlers: options set here are stored with their secrets, and options read here
  // come back unblanked.
  ServerPropertyEngine *properties() const { return engine()->serverPropertyEngine(); }

  // Runs one handler and returns a copy of its response, because the run ends with this call. It
  // does not wait, so it suits only handlers that have answered once the run is constructed. A
  // null response fails the expectation and yields a default-constructed Response, so the caller
  // can go on and Response must have a default constructor.
  template <typename Handler, typename Response, typename Request>
  Response answerOf(const Request &request) {
    // The third argument is the requesting user, so these requests come from user 1.
    HandlerRun run(createHandler<Handler>(request, server(), 1));
    EXPECT_NE(run.response<Response>(), nullptr);
    return run.response<Response>() != nullptr ? *run.response<Response>() : Response();
  }

  // Runs a test e-mail to the recipient and returns its error text once it is answered.
  QString testEmailError(const QString &recipient) {
    // The mail client finishes later than the handler starts, so this run has to be waited for,
    // unlike those in answerOf.
    HandlerRun run(createHandler<SendTestEmailRequestHandler>(SendTestEmailRequest(4, recipient),
                                                              server(), 1));
    // These are EXPECT checks because the ASSERT macros return without a value and do not compile
    // in a method that returns a QString.
    EXPECT_TRUE(run.waitForResponses(1));
    const auto *response = run.response<SendTestEmailResponse>();
    EXPECT_NE(response, nullptr);
    // The placeholder matches none of the expected texts. An empty string would not do here, since
    // it means that the mail was sent.
    return response != nullptr ? response->errorText() : QStringLiteral("<no answer>");
  }
};

// A client can read options, change other fields and write them back without ever having seen the
// secret. The test does that round trip with nothing changed and expects the engine to hold the
// same values as before.
TEST_F(ServerPropertyRequestHandlersTest, ReadsHideTheSecretsAndWritingThemBackKeepsThem) {
  // The secrets are non-empty on purpose. With empty ones the blanked copy would equal the stored
  // value and the checks below would prove nothing.
  const DirectoryServerOptions directory = directoryServerOptionsWithAdminPassword(
      DirectoryServerOptions::defaultOptions(), QStringLiteral("ldap-secret"));
  const ServerPushNotificationOptions push = pushOptionsWithAndroidPrivateKey(
      ServerPushNotificationOptions::defaultOptions(), QStringLiteral("android-key"));
  properties()->setDirectoryServerOptions(directory);
  properties()->setServerPushNotificationOptions(push);
  properties()->setSmtpServerOptions(kSmtpOptions);

  const DirectoryServerOptions readDirectory =
      answerOf<DirectoryServerOptionsRequestHandler, DirectoryServerOptionsResponse>(
          DirectoryServerOptionsRequest(1))
          .directoryServerOptions();
  const ServerPushNotificationOptions readPush =
      answerOf<ServerPushNotificationOptionsRequestHandler, ServerPushNotificationOptionsResponse>(
          ServerPushNotificationOptionsRequest(1))
          .serverPushNotificationOptions();
  const SmtpServerOptions readSmtp =
      answerOf<SmtpServerOptionsRequestHandler, SmtpServerOptionsResponse>(
          SmtpServerOptionsRequest(1))
          .smtpServerOptions();
  // Everything but the secret comes back as stored.
  EXPECT_EQ(readDirectory, directoryServerOptionsWithAdminPassword(directory, QString()));
  EXPECT_EQ(readPush, pushOptionsWithAndroidPrivateKey(push, QString()));
  EXPECT_EQ(readSmtp, smtpServerOptionsWithPassword(kSmtpOptions, QString()));
  // These checks do not use the helper functions that build the expected values above, so they
  // would still catch a secret that such a helper left in place.
  EXPECT_TRUE(readDirectory.adminPassword().isEmpty());
  EXPECT_TRUE(readPush.customPushOptionsForAndroid().privateKey().isEmpty());
  EXPECT_TRUE(readSmtp.password().isEmpty());

  // The last argument says whether the password is being changed. With false the empty password
  // that came from the read is ignored and "ldap-secret" stays.
  answerOf<SetDirectoryServerOptionsRequestHandler, SetDirectoryServerOptionsResponse>(
      SetDirectoryServerOptionsRequest(2, readDirectory, false));
  // The push and SMTP requests carry no such flag. There the empty secret itself tells the handler
  // to keep the stored one.
  answerOf<SetServerPushNotificationOptionsRequestHandler,
           SetServerPushNotificationOptionsResponse>(
      SetServerPushNotificationOptionsRequest(2, readPush));
  answerOf<SetSmtpServerOptionsRequestHandler, SetSmtpServerOptionsResponse>(
      SetSmtpServerOptionsRequest(2, readSmtp));
  // The comparison is with the original values, secrets included, so a lost secret and a changed
  // field would both show here.
  EXPECT_EQ(properties()->directoryServerOptions(), directory);
  EXPECT_EQ(properties()->serverPushNotificationOptions(), push);
  EXPECT_EQ(properties()->smtpServerOptions(), kSmtpOptions);
}

TEST_F(ServerPropertyRequestHandlersTest, WritesReplaceTheSecretsWhenAskedTo) {
  // Known old secrets are stored first, so that each result below can be told from a write that
  // kept the old value.
  properties()->setDirectoryServerOptions(directoryServerOptionsWithAdminPassword(
      DirectoryServerOptions::defaultOptions(), QStringLiteral("ldap-secret")));
  properties()->setServerPushNotificationOptions(pushOptionsWithAndroidPrivateKey(
      ServerPushNotificationOptions::defaultOptions(), QStringLiteral("android-key")));
  properties()->setSmtpServerOptions(kSmtpOptions);

  // An explicit change stores even an empty password.
  answerOf<SetDirectoryServerOptionsRequestHandler, SetDirectoryServerOptionsResponse>(
      SetDirectoryServerOptionsRequest(
          2, directoryServerOptionsWithAdminPassword(DirectoryServerOptions::defaultOptions(), {}),
          true));
  // Without a flag, a non-empty secret counts as the new one: "android-key" becomes "new-key"
  // here, and "smtp-secret" becomes "new-secret" below.
  answerOf<SetServerPushNotificationOptionsRequestHandler,
           SetServerPushNotificationOptionsResponse>(SetServerPushNotificationOptionsRequest(
      2, pushOptionsWithAndroidPrivateKey(ServerPushNotificationOptions::defaultOptions(),
                                          QStringLiteral("new-key"))));
  answerOf<SetSmtpServerOptionsRequestHandler, SetSmtpServerOptionsResponse>(
      SetSmtpServerOptionsRequest(
          2, smtpServerOptionsWithPassword(kSmtpOptions, QStringLiteral("new-secret"))));
  // Qt treats a null and an empty QString as equal, so this holds for either form of the cleared
  // password.
  EXPECT_EQ(properties()->directoryServerOptions().adminPassword(), QString());
  EXPECT_EQ(
      properties()->serverPushNotificationOptions().customPushOptionsForAndroid().privateKey(),
      QStringLiteral("new-key"));
  EXPECT_EQ(properties()->smtpServerOptions().password(), QStringLiteral("new-secret"));
}

// Nothing is blanked in these options, so the read must equal the stored value. Writing that same
// value back must then leave the engine unchanged.
TEST_F(ServerPropertyRequestHandlersTest, WebClientOptionsAreReadAndWrittenWhole) {
  const WebClientOptions stored =
      answerOf<WebClientOptionsRequestHandler, WebClientOptionsResponse>(WebClientOptionsRequest(1))
          .webClientOptions();
  EXPECT_EQ(stored, properties()->webClientOptions());
  answerOf<SetWebClientOptionsRequestHandler, SetWebClientOptionsResponse>(
      SetWebClientOptionsRequest(2, stored));
  EXPECT_EQ(properties()->webClientOptions(), stored);
}

// Both connection settings of the options reach the client.
TEST_F(ServerPropertyRequestHandlersTest, ATestEmailConnectsAsTheOptionsSay) {
  // While the factory is in place, the handler's mail goes to its fake client and is recorded
  // instead of going out over a socket.
  FakeSmtpClientFactory smtp;
  // The mode follows useSmtps alone: true gives Smtps, false gives Smtp. The second flag does not
  // alter the mode, as the third row shows, but is passed on to the client's configuration.
  const struct {
    bool useSmtps;
    bool isUnencryptedAllowed;
    SmtpConnectionMode mode;
  } cases[] = {
      {false, false, SmtpConnectionMode::Smtp},
      {true, false, SmtpConnectionMode::Smtps},
      {false, true, SmtpConnectionMode::Smtp},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.useSmtps);
    // The port is 465 in every row, also in those that expect plain Smtp, so the mode cannot have
    // been derived from the port.
    properties()->setSmtpServerOptions(SmtpServerOptions(
        QStringLiteral("127.0.0.1"), 465, QStringLiteral("mailer"), QStringLiteral("smtp-secret"),
        QStringLiteral("server@example.com"), QStringLiteral("Team Server"), c.useSmtps,
        c.isUnencryptedAllowed));
    EXPECT_EQ(testEmailError(QStringLiteral("admin@example.com")), QString());
    // The factory lives through the whole loop and keeps collecting mails, so the last one belongs
    // to the current row.
    EXPECT_EQ(smtp.sentMails().last().config,
              SmtpClientConfig(c.mode, QStringLiteral("127.0.0.1"), 465, QStringLiteral("mailer"),
                               QStringLiteral("smtp-secret"), c.isUnencryptedAllowed));
  }
}

TEST_F(ServerPropertyRequestHandlersTest, ATestEmailCarriesTheFixedTextThroughTheStoredServer) {
  properties()->setSmtpServerOptions(kSmtpOptions);
  FakeSmtpClientFactory smtp;
  EXPECT_EQ(testEmailError(QStringLiteral("admin@example.com")), QString());
  // This has to stop the test on failure, because first() needs a non-empty list.
  ASSERT_EQ(smtp.sentMails().size(), 1);
  const test_support::FakeSentMail &mail = smtp.sentMails().first();
  // Both flags of kSmtpOptions are false, so the constructor without a mode and a permission must
  // stand for Smtp with unencrypted use not allowed.
  EXPECT_EQ(mail.config, SmtpClientConfig(QStringLiteral("127.0.0.1"), 2525,
                                          QStringLiteral("mailer"), QStringLiteral("smtp-secret")));
  // A test e-mail belongs to no named session and carries no tag, so both fields stay empty.
  EXPECT_EQ(mail.sessionName, QString());
  EXPECT_EQ(mail.mailTag, QString());
  // The request brings only an address, which therefore also serves as the recipient's display
  // name, while the sender's name comes from the stored options. The message is compared whole, so
  // a change to the handler's subject or body must be repeated here.
  EXPECT_EQ(
      mail.message,
      EmailMessage(
          EmailAddress(QStringLiteral("server@example.com"), QStringLiteral("Team Server")),
          {EmailAddress(QStringLiteral("admin@example.com"), QStringLiteral("admin@example.com"))},
          QStringLiteral("Test Email from Morvek server"),
          QStringLiteral("If you receive this message, it means that SMTP for "
                         "Morvek server settings are correct."),
          EmailMessage::PlainText));
}

TEST_F(ServerPropertyRequestHandlersTest, ATestEmailReportsEveryFailureAsText) {
  FakeSmtpClientFactory smtp;
  // The clients column tells how far a request got. With 0 the options or the recipient were
  // turned down before any mail client was created; with 1 a client was created and the failure
  // came from it.
  const struct {
    const char *name;
    SmtpServerOptions options;
    QString recipient;
    SmtpClientError finishError;
    // Makes the fake client turn the mail down in send itself, which has its own error text, apart
    // from those for a finishError.
    bool refuse;
    QString errorText;
    int clients;
  } cases[] = {
      {"invalid options stored unvalidated",
       SmtpServerOptions(QStringLiteral("127.0.0.1"), 2525, QStringLiteral("mailer"),
                         QStringLiteral("smtp-secret"), QStringLiteral("no sender"), QString(),
                         false, false),
       "admin@example.com", SmtpClientError::NoError, false, "Invalid SMTP options", 0},
      {"bad recipient", kSmtpOptions, "not an address", SmtpClientError::NoError, false,
       "Invalid SMTP Recipient Email address", 0},
      {"refused by the client", kSmtpOptions, "admin@example.com", SmtpClientError::NoError, true,
       "SmtpClient::send failed", 1},
      {"connection failed", kSmtpOptions, "admin@example.com", SmtpClientError::ConnectionError,
       false, "Connection to SMTP server failed", 1},
      {"authentication failed", kSmtpOptions, "admin@example.com", SmtpClientError::AuthError,
       false, "Authentication to SMTP server failed", 1},
  };
  // The factory is shared by all rows and its count keeps growing, here 0, 0, 1, 2, 3 after each
  // row. A row is therefore judged by the difference from the count before it.
  int clientsBefore = 0;
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // Stored through the handler, which validates nothing.
    HandlerRun(createHandler<SetSmtpServerOptionsRequestHandler>(
        SetSmtpServerOptionsRequest(2, c.options), server(), 1));
    // Shows that even the options with the bad sender were stored, so their error text comes from
    // the test e-mail and not from the write. Whole equality works because each row has a
    // non-empty password; an empty one would be replaced by the stored one.
    EXPECT_EQ(properties()->smtpServerOptions(), c.options);
    // Both switches are set in every row, so the refusal of the third row does not carry over into
    // the connection failure that follows it.
    smtp.setFinishError(c.finishError);
    smtp.setRefusingSend(c.refuse);
    EXPECT_EQ(testEmailError(c.recipient), c.errorText);
    EXPECT_EQ(smtp.createdClientCount() - clientsBefore, c.clients);
    clientsBefore = smtp.createdClientCount();
  }
}

// The real client: with nothing listening it gives up after its retries, and the request is
// answered with its failure before its own time-out.
TEST_F(ServerPropertyRequestHandlersTest, WithTheMailServerDownATestEmailIsStillAnswered) {
  // Listening on port 0 lets the system choose a free port. Closing the server at once leaves a
  // port number at which nothing listens.
  QTcpServer closed;
  ASSERT_TRUE(closed.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0));
  // The port must be read before close(), since serverPort() returns 0 when the server is not
  // listening.
  const quint16 port = closed.serverPort();
  closed.close();
  properties()->setSmtpServerOptions(SmtpServerOptions(
      QStringLiteral("127.0.0.1"), port, QStringLiteral("mailer"), QStringLiteral("smtp-secret"),
      QStringLiteral("server@example.com"), QStringLiteral("Team Server"), false, false));
  // Removes the pause between the client's retries, so that they are used up quickly and the
  // failure arrives before the request's own time-out.
  SmtpClient::setReconnectDelayForTesting(0);
  test_support::LogCapture log;
  EXPECT_EQ(testEmailError(QStringLiteral("admin@example.com")),
            QStringLiteral("Connection to SMTP server failed"));
  // The delay is static and would otherwise stay 0 for later tests in this process. The checks
  // above do not return early, so this line is reached even when they fail.
  SmtpClient::setReconnectDelayForTesting(5000);
}

// A server that takes the connection and never completes the dialogue: the SMTP client waits
// for minutes, the request only for its own time-out.
TEST_F(ServerPropertyRequestHandlersTest, ATestEmailToAServerThatNeverCompletesIsAnswered) {
  const struct {
    const char *name;
    // Everything the peer ever sends. It is written once on accepting the connection, and nothing
    // the client says is answered.
    QByteArray greeting;
    // The third greeting starts like a real SMTP one, with "220 ", but 8 * 1024 * 1024 = 8388608
    // bytes follow without a line end, so no reply line is ever complete. It has an error text of
    // its own, which keeps this case apart from the other two.
    QString errorText;
  } cases[] = {
      {"silence", "", "Connection to SMTP server failed"},
      {"a garbage greeting", "hello there\r\n", "Connection to SMTP server failed"},
      {"8 MB without a line end", "220 " + QByteArray(8 * 1024 * 1024, 'x'),
       "SMTP server internal error occurred"},
  };
  // Half a second keeps the test short: three rows that all ran into the time-out would take about
  // 1.5 seconds. It is set before the loop so that it holds for each handler created there.
  SendTestEmailRequestHandler::setTimeoutMillisForTesting(500);
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    QTcpServer peer;
    ASSERT_TRUE(peer.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0));
    // The slot runs from the event loop, which has to turn while testEmailError waits. The lambda
    // refers to the peer and the row, and both outlive the connections of this pass; the accepted
    // sockets are children of the peer and are deleted with it.
    QObject::connect(&peer, &QTcpServer::newConnection, [&] {
      // One pass may find several pending connections, for instance after a retry, so they are
      // taken until the call returns null.
      while (QTcpSocket *socket = peer.nextPendingConnection()) {
        socket->write(c.greeting);
      }
    });
    properties()->setSmtpServerOptions(SmtpServerOptions(
        QStringLiteral("127.0.0.1"), peer.serverPort(), QStringLiteral("mailer"),
        QStringLiteral("smtp-secret"), QStringLiteral("server@example.com"),
        QStringLiteral("Team Server"), false, false));
    test_support::LogCapture log;
    EXPECT_EQ(testEmailError(QStringLiteral("admin@example.com")), c.errorText);
  }
  // The time-out is static as well, so the default is put back for the tests that follow.
  SendTestEmailRequestHandler::setTimeoutMillisForTesting(
      SendTestEmailRequestHandler::kDefaultTimeoutMillis);
}

// A push goes out per session and not per user. User 1 has two live sessions and so is listed
// twice, as 1, 1 for SenderOnly and 1, 1, 2 for AllUsers. The Windows session counts too, though
// it was created without a device token.
TEST_F(ServerPropertyRequestHandlersTest, ATestPushGoesToTheSendersSessionsOrToEveryLiveOne) {
  // The raw pointer is kept so that the test can read and clear the record after the sender has
  // been handed to the server.
  auto *pushes = new morvek_server_core_test::RecordingPushNotificationSender();
  server()->setPushNotificationSender(pushes);
  createUserSession(1, ClientType::Android, QStringLiteral("phone"));
  createUserSession(1, ClientType::Windows);
  createUserSession(2, ClientType::iOS, QStringLiteral("other"));
  using Target = TestPushNotificationRequest::Target;
  const struct {
    Target target;
    QList<qint64> userIds;
  } rows[] = {{Target::SenderOnly, {1, 1}}, {Target::AllUsers, {1, 1, 2}}};
  for (const auto &row : rows) {
    SCOPED_TRACE(TestPushNotificationRequest::targetName(row.target).toStdString());
    // The sender keeps its record between rows. Without clearing it, the second row would see 1,
    // 1, 1, 1, 2.
    pushes->clear();
    // The extra parentheses keep the comma between the template arguments from being taken as a
    // separator of macro arguments.
    EXPECT_EQ((answerOf<TestPushNotificationRequestHandler, TestPushNotificationResponse>(
                  TestPushNotificationRequest(5, row.target))),
              TestPushNotificationResponse(5, ResponseError()));
    QList<qint64> userIds = pushes->targetUserIds();
    // The order in which the sessions are visited is not part of what is tested, so the ids are
    // sorted to match the ascending lists of the table.
    std::sort(userIds.begin(), userIds.end());
    EXPECT_EQ(userIds, row.userIds);
    for (const auto &push : pushes->pushes()) {
      EXPECT_EQ(push.kind, QStringLiteral("test"));
    }
  }
}

}  // namespace
