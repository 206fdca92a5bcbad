/*
 * Follows a newcomer through self-registration: asking for the requirements, testing a user name,
 * receiving a mailed code, checking that code and registering with it. The helpers build one
 * handler per request and return its answer, so a test reads as a sequence of client steps. Those
 * steps share state on the server: the registration options, the SMTP options, the stored users
 * and the pool of pending verification records. A fake SMTP factory stands in for mail delivery
 * and has to exist before a code is requested. A fixed clock drives the expiry of codes.
 */
#include <gmock/gmock.h>

#include "Engine.h"
#include "FakeSmtpClient.h"
#include "MonotonicClock.h"
#include "RequestHandlerTestSupport.h"
#include "ServerPropertyEngine.h"
#include "UserEngine.h"
#include "impl/CheckEmailAddressVerificationCodeRequestHandler.h"
#include "impl/EmailAddressVerificationDataPool.h"
#include "impl/IsUserNameAvailableRequestHandler.h"
#include "impl/SendEmailAddressVerificationCodeRequestHandler.h"
#include "impl/UserSelfRegistrationRequestHandler.h"
#include "impl/UserSelfRegistrationRequirementsRequestHandler.h"
#include "user_registration/IsUserNameAvailableResponse.h"
#include "user_registration/UserSelfRegistrationRequirementsResponse.h"
#include "user_registration/check_email_address_verification_code/CheckEmailAddressVerificationCodeResponse.h"
#include "user_registration/send_email_address_verification_code/SendEmailAddressVerificationCodeResponse.h"
#include "user_registration/user_self_registration/UserSelfRegistrationResponse.h"

using namespace client_server_protocol;
using namespace network_message_processor_impl;
using network_message_processor_test::createHandler;
using network_message_processor_test::HandlerRun;
using network_message_processor_test::ServerTestFixture;
using test_support::FakeSmtpClientFactory;

namespace {

const QString kName = QStringLiteral("newcomer");
const QString kAddress = QStringLiteral("newcomer@example.com");
const QString kPassword = QStringLiteral("Str0ng-pass");

// The helpers use EXPECT and fall back to a default or negative result if no response came, so a
// missing answer is recorded as a failure without a null pointer being followed.
class SelfRegistrationRequestHandlersTest : public ServerTestFixture {
 protected:
  // The first option opens self-registration, the second demands a verified email address for it.
  void setRegistration(bool enabled, bool verified) {
    engine()->serverPropertyEngine()->setUserSelfRegistrationOptions(
        UserSelfRegistrationOptions(enabled, verified));
  }
  void setSmtp() {
    engine()->serverPropertyEngine()->setSmtpServerOptions(SmtpServerOptions(
        QStringLiteral("127.0.0.1"), 2525, QStringLiteral("mailer"), QStringLiteral("pw"),
        QStringLiteral("server@example.com"), QString(), false, false));
  }

  // The answer depends on the outcome of the delivery, so the helper waits for it. Tests in which
  // the delivery never finishes pass a short timeout in place of the 15 seconds.
  SendEmailAddressVerificationCodeResponse sendCode(const QString &name, const QString &address,
                                                    int timeoutMillis = 15000) {
    auto *handler = createHandler<SendEmailAddressVerificationCodeRequestHandler>(
        SendEmailAddressVerificationCodeRequest(3, name, address), server());
    handler->setSendTimeoutMillis(timeoutMillis);
    HandlerRun run(handler);
    EXPECT_TRUE(run.waitForResponses(1));
    const auto *response = run.response<SendEmailAddressVerificationCodeResponse>();
    EXPECT_NE(response, nullptr);
    return response != nullptr ? *response : SendEmailAddressVerificationCodeResponse();
  }
  // Reads the response without waiting, so this handler has to answer as soon as it is run.
  bool check(const QString &name, const QString &address, const QString &code) {
    HandlerRun run(createHandler<CheckEmailAddressVerificationCodeRequestHandler>(
        CheckEmailAddressVerificationCodeRequest(4, name, address, code), server()));
    const auto *response = run.response<CheckEmailAddressVerificationCodeResponse>();
    EXPECT_NE(response, nullptr);
    return response != nullptr && response->isVerificationCodeValid();
  }
  // The address is kAddress in every call, so only the name, the password and the code vary
  // between attempts.
  UserSelfRegistrationError registerUser(const QString &name, const QString &password,
                                         const QString &code) {
    HandlerRun run(createHandler<UserSelfRegistrationRequestHandler>(
        UserSelfRegistrationRequest(5, name, password, kAddress, code), server()));
    // The password's hash is made off the main thread.
    run.waitForResponses(1);
    const auto *response = run.response<UserSelfRegistrationResponse>();
    EXPECT_NE(response, nullptr);
    return response != nullptr ? response->userSelfRegistrationError()
                               : UserSelfRegistrationError::UnspecifiedError;
  }
  // The code of the last mail, from its body.
  static QString codeOf(const FakeSmtpClientFactory &smtp) {
    // Needs at least one sent mail, because last() must not be called on an empty list.
    const QString body = smtp.sentMails().last().message.body();
    // Skips the colon and the blank after it: in "Your verification code is: " the colon is at
    // index 25, so the code starts at 27.
    return body.mid(body.indexOf(u':') + 2);
  }
};

// Covers the whole successful path, with wrong attempts placed between its steps to show that they
// do not use up the code.
TEST_F(SelfRegistrationRequestHandlersTest, AMailedCodeVerifiesTheAddressOfTheRegistration) {
  setRegistration(true, true);
  setSmtp();
  // It is not handed to the handler, yet records what the handler sends, so it must be alive
  // before the first request.
  FakeSmtpClientFactory smtp;
  EXPECT_EQ(sendCode(kName, kAddress),
            SendEmailAddressVerificationCodeResponse(
                3, SendEmailAddressVerificationCodeError::NoError, QString()));
  ASSERT_EQ(smtp.sentMails().size(), 1);
  const EmailMessage &message = smtp.sentMails().first().message;
  EXPECT_EQ(message.sender(),
            EmailAddress(QStringLiteral("server@example.com"), QStringLiteral("Morvek Server")));
  EXPECT_EQ(message.recipients(), QList<EmailAddress>{EmailAddress(kAddress, kName)});
  EXPECT_EQ(message.subject(), QStringLiteral("Email Address Verification Code"));
  const QString code = codeOf(smtp);
  EXPECT_EQ(message.body(), QStringLiteral("Your verification code is: ") + code);
  // The code is 16 lowercase hexadecimal digits; the conversion is there because the matcher works
  // on standard strings.
  EXPECT_THAT(code.toStdString(), testing::MatchesRegex("[0-9a-f]{16}"));

  // Code, name and address are each changed alone. All three must match what was recorded, and
  // upper case is not accepted for the code or the name.
  EXPECT_FALSE(check(kName, kAddress, code.toUpper()));
  EXPECT_FALSE(check(kName.toUpper(), kAddress, code));
  EXPECT_FALSE(check(kName, QStringLiteral("other@example.com"), code));
  EXPECT_TRUE(check(kName, kAddress, code));
  // A successful check leaves the code for the registration.
  EXPECT_EQ(registerUser(kName, kPassword, code.toUpper()),
            UserSelfRegistrationError::EmailAddressVerificationFailed);
  // Works although the code was checked before and one registration with a wrong code has just
  // failed.
  EXPECT_EQ(registerUser(kName, kPassword, code), UserSelfRegistrationError::NoError);
  const User user = engine()->userEngine()->userByUserName(kName);
  ASSERT_FALSE(user.isNull());
  // The verified address becomes part of the new account, which is an ordinary active user and not
  // an admin.
  EXPECT_EQ(user.properties().firstEmailAddress(), kAddress);
  EXPECT_FALSE(user.isAdmin());
  EXPECT_EQ(user.status(), UserStatus::Active);
  EXPECT_TRUE(User::verifyPassword(kPassword, user.passwordHash()));
  // The name is taken now.
  EXPECT_EQ(registerUser(kName, kPassword, code), UserSelfRegistrationError::InvalidUserName);
}

TEST_F(SelfRegistrationRequestHandlersTest, ACodeLivesFiveMinutesAndANewerOneReplacesIt) {
  setRegistration(true, true);
  setSmtp();
  FakeSmtpClientFactory smtp;
  // Set before the code is requested, so that its age counts from exactly 1000.
  FixedMonotonicClock clock(1000);
  sendCode(kName, kAddress);
  const QString first = codeOf(smtp);
  // 301000 is an age of exactly 300000 milliseconds, which is still accepted.
  clock.set(1000 + 300000);
  EXPECT_TRUE(check(kName, kAddress, first));
  // One millisecond later the code has expired, for the check and for the registration alike.
  clock.set(1000 + 300001);
  EXPECT_FALSE(check(kName, kAddress, first));
  EXPECT_EQ(registerUser(kName, kPassword, first),
            UserSelfRegistrationError::EmailAddressVerificationFailed);

  // The clock stays at 301001, so this code is new and its later refusal cannot be a matter of
  // age.
  sendCode(kName, kAddress);
  const QString second = codeOf(smtp);
  // The same address under another name replaces the record as well.
  sendCode(QStringLiteral("other"), kAddress);
  // There is one record per address, so the request under the other name has displaced the one for
  // kName.
  EXPECT_FALSE(check(kName, kAddress, second));
  EXPECT_TRUE(check(QStringLiteral("other"), kAddress, codeOf(smtp)));
}

// Requests that can be refused from the options or the stored users alone must end before a code
// is recorded or an SMTP client is created.
TEST_F(SelfRegistrationRequestHandlersTest, PreliminaryRefusalsDrawNoCode) {
  FakeSmtpClientFactory smtp;
  setSmtp();
  addUser(7);
  UserProperties properties;
  properties.setEmailAddress(QStringLiteral("taken@example.com"));
  // Stored directly through the data access object, because this user needs an email address for
  // the case of the used address.
  storage()->userDao()->insertOrReplaceUser(
      User(8, QStringLiteral("user8"), QString(), UserStatus::Active, false, properties, 1, 1));
  // Each row fails for one reason only, so the expected error does not depend on the order in
  // which the handler makes its checks.
  const struct {
    const char *name;
    bool enabled;
    bool verified;
    QString userName;
    QString address;
    SendEmailAddressVerificationCodeError error;
  } cases[] = {
      {"off", false, true, kName, kAddress,
       SendEmailAddressVerificationCodeError::UserSelfRegistrationDisabled},
      {"no verification", true, false, kName, kAddress,
       SendEmailAddressVerificationCodeError::EmailAddressVerificationDisabled},
      {"name used", true, true, QStringLiteral("user7"), kAddress,
       SendEmailAddressVerificationCodeError::UsernameIsAlreadyInUse},
      {"name used in another case", true, true, QStringLiteral("User7"), kAddress,
       SendEmailAddressVerificationCodeError::UsernameIsAlreadyInUse},
      {"address used", true, true, kName, QStringLiteral("taken@example.com"),
       SendEmailAddressVerificationCodeError::EmailAddressIsAlreadyInUse},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    setRegistration(c.enabled, c.verified);
    EXPECT_EQ(sendCode(c.userName, c.address),
              SendEmailAddressVerificationCodeResponse(3, c.error, QString()));
  }
  // No client was even created, which is stricter than finding that no mail was sent.
  EXPECT_EQ(smtp.createdClientCount(), 0);
  // Three of the five rows use kName, and none of them may have left a record under it.
  EXPECT_TRUE(EmailAddressVerificationDataPool::instance(server())
                  ->verificationDataByUserName(kName)
                  .m_isNull);
}

// Both connection settings of the options reach the client.
TEST_F(SelfRegistrationRequestHandlersTest, TheCodeIsMailedAsTheSmtpOptionsSay) {
  setRegistration(true, true);
  FakeSmtpClientFactory smtp;
  // The two flags always have opposite values, so mixing them up on the way to the client would
  // show: the first selects the connection mode, the second arrives as the last field of the
  // configuration.
  for (const bool useSmtps : {true, false}) {
    SCOPED_TRACE(useSmtps);
    engine()->serverPropertyEngine()->setSmtpServerOptions(SmtpServerOptions(
        QStringLiteral("127.0.0.1"), 465, QStringLiteral("mailer"), QStringLiteral("pw"),
        QStringLiteral("server@example.com"), QString(), useSmtps, !useSmtps));
    EXPECT_EQ(sendCode(kName, kAddress).sendEmailAddressVerificationCodeError(),
              SendEmailAddressVerificationCodeError::NoError);
    EXPECT_EQ(smtp.sentMails().last().config,
              SmtpClientConfig(useSmtps ? SmtpConnectionMode::Smtps : SmtpConnectionMode::Smtp,
                               QStringLiteral("127.0.0.1"), 465, QStringLiteral("mailer"),
                               QStringLiteral("pw"), !useSmtps));
  }
}

// Three ways for delivery to go wrong: the client finishes with an error, refuses to start, or
// stays silent. The first two share an error code and differ in the text, while silence ends in a
// timeout without text.
TEST_F(SelfRegistrationRequestHandlersTest, DeliveryFailuresAndSilenceAreAnswered) {
  setRegistration(true, true);
  setSmtp();
  FakeSmtpClientFactory smtp;
  // The error text carries the number of the client's error, here 2 for AuthError.
  smtp.setFinishError(SmtpClientError::AuthError);
  EXPECT_EQ(sendCode(kName, kAddress),
            SendEmailAddressVerificationCodeResponse(
                3, SendEmailAddressVerificationCodeError::EmailSendingError,
                QStringLiteral("SmtpClient::ErrorCode: 2")));
  // The finish error is still set, but a refused send is reported with its own text, as delivery
  // does not get that far.
  smtp.setRefusingSend(true);
  EXPECT_EQ(sendCode(kName, kAddress),
            SendEmailAddressVerificationCodeResponse(
                3, SendEmailAddressVerificationCodeError::EmailSendingError,
                QStringLiteral("SmtpClient::send failed")));
  // Sending has to be accepted again, or the refusal would answer the request before the timeout
  // could.
  smtp.setRefusingSend(false);
  smtp.setNeverFinish();
  // 20 milliseconds keep the test short, as the client will not finish by itself.
  EXPECT_EQ(sendCode(kName, kAddress, 20),
            SendEmailAddressVerificationCodeResponse(
                3, SendEmailAddressVerificationCodeError::TimedOut, QString()));
  // A failed delivery keeps its record.
  EXPECT_FALSE(EmailAddressVerificationDataPool::instance(server())
                   ->verificationDataByUserName(kName)
                   .m_isNull);
}

// With verification switched off the code is ignored, but the address in the request is then
// unproven and is not stored with the user.
TEST_F(SelfRegistrationRequestHandlersTest, WithoutVerificationAnyCodeRegistersWithoutTheAddress) {
  setRegistration(true, false);
  EXPECT_EQ(registerUser(kName, kPassword, QStringLiteral("anything")),
            UserSelfRegistrationError::NoError);
  EXPECT_EQ(engine()->userEngine()->userByUserName(kName).properties().firstEmailAddress(),
            QString());
  // An empty code is no obstacle here, so the refusal comes from the empty password.
  EXPECT_EQ(registerUser(QStringLiteral("second"), QString(), QString()),
            UserSelfRegistrationError::InvalidPassword);
  EXPECT_EQ(registerUser(QStringLiteral("bad name!"), kPassword, QString()),
            UserSelfRegistrationError::InvalidUserName);
  // The name differs from the registered one only in case and still counts as taken.
  EXPECT_EQ(registerUser(kName.toUpper(), kPassword, QString()),
            UserSelfRegistrationError::InvalidUserName);
  // Name and password are acceptable in this last attempt, so the refusal can only come from the
  // switch.
  setRegistration(false, false);
  EXPECT_EQ(registerUser(QStringLiteral("third"), kPassword, QString()),
            UserSelfRegistrationError::UserSelfRegistrationDisabled);
}

TEST_F(SelfRegistrationRequestHandlersTest, RequirementsAndNameAvailability) {
  setRegistration(true, false);
  // Both options are passed on as they are set: registration is open and verification is not
  // required.
  HandlerRun requirements(createHandler<UserSelfRegistrationRequirementsRequestHandler>(
      UserSelfRegistrationRequirementsRequest(1), server()));
  ASSERT_NE(requirements.response<UserSelfRegistrationRequirementsResponse>(), nullptr);
  EXPECT_EQ(*requirements.response<UserSelfRegistrationRequirementsResponse>(),
            UserSelfRegistrationRequirementsResponse(1, true, false));
  addUser(7);
  // Only the first element spells out std::pair; it fixes the type of the list and the others are
  // converted to it. The last name belongs to nobody but is not well formed, and is therefore
  // reported as unavailable too.
  for (const auto &[name, available] : {std::pair{QStringLiteral("user7"), false},
                                        {QStringLiteral("free"), true},
                                        {QStringLiteral("bad name!"), false}}) {
    SCOPED_TRACE(name.toStdString());
    HandlerRun run(createHandler<IsUserNameAvailableRequestHandler>(
        IsUserNameAvailableRequest(2, name), server()));
    ASSERT_NE(run.response<IsUserNameAvailableResponse>(), nullptr);
    EXPECT_EQ(run.response<IsUserNameAvailableResponse>()->isUserNameAvailable(), available);
  }
}

}  // namespace
