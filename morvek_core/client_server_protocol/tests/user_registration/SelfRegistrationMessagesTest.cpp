/*
 * Checks the messages of user self-registration: the name check, the requirements, the
 * registration itself, and sending and checking an e-mail code. A message goes through toArgs into
 * an ArgList and back through fromArgs, and must equal the one it came from. Other tests build an
 * ArgList by hand with argsOf to give the readers unknown numbers, wrong types and missing items.
 * LogCapture collects what is logged meanwhile, so a test can state the value read together with
 * the exact lines. Planted secrets are used at the end to look for them in log lines and text
 * forms.
 */
#include <gmock/gmock.h>

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

#include "../user_to_room_relation/MessageBodyChecks.h"
#include "LogCapture.h"
#include "user_registration/IsUserNameAvailableRequest.h"
#include "user_registration/IsUserNameAvailableResponse.h"
#include "user_registration/UserSelfRegistrationRequirementsRequest.h"
#include "user_registration/UserSelfRegistrationRequirementsResponse.h"
#include "user_registration/check_email_address_verification_code/CheckEmailAddressVerificationCodeRequest.h"
#include "user_registration/check_email_address_verification_code/CheckEmailAddressVerificationCodeResponse.h"
#include "user_registration/send_email_address_verification_code/SendEmailAddressVerificationCodeError.h"
#include "user_registration/send_email_address_verification_code/SendEmailAddressVerificationCodeRequest.h"
#include "user_registration/send_email_address_verification_code/SendEmailAddressVerificationCodeResponse.h"
#include "user_registration/user_self_registration/UserSelfRegistrationError.h"
#include "user_registration/user_self_registration/UserSelfRegistrationRequest.h"
#include "user_registration/user_self_registration/UserSelfRegistrationResponse.h"

namespace {

using namespace client_server_protocol;
using message_body_checks::argsOf;
using message_body_checks::expectMalformed;
using message_body_checks::expectReadsAs;
using message_body_checks::Form;
using test_support::LogCapture;
using SendError = SendEmailAddressVerificationCodeError;
using RegistrationError = UserSelfRegistrationError;

const QString kName = QStringLiteral("alice");
// 17 characters, one more than the password and the code, so a masked String(17) can be told from
// theirs.
const QString kAddress = QStringLiteral("alice@example.org");
// Planted secrets: 16 UTF-8 bytes each, so the masked log shows String(16).
const QString kPassword = QStringLiteral("pl4nted-Passw0rd");
const QString kCode = QStringLiteral("9f8e7d6c5b4a3921");

// Form::Canonical goes with bodies the class wrote itself. Form::Normalised, further down, goes
// with bodies that are read but hold more than the class would write.
TEST(SelfRegistrationMessagesTest, EveryClassRoundTripsAndClones) {
  expectReadsAs(IsUserNameAvailableRequest(1, kName).toArgs(), IsUserNameAvailableRequest(1, kName),
                Form::Canonical);
  expectReadsAs(IsUserNameAvailableResponse(2, true).toArgs(), IsUserNameAvailableResponse(2, true),
                Form::Canonical);
  expectReadsAs(UserSelfRegistrationRequirementsRequest(3).toArgs(),
                UserSelfRegistrationRequirementsRequest(3), Form::Canonical);
  // The flags are opposite in both rounds. With equal values a reader that swapped them would
  // still pass; here (true, false) would come back as (false, true).
  for (const auto &[enabled, verified] : {std::pair{true, false}, std::pair{false, true}}) {
    const UserSelfRegistrationRequirementsResponse response(4, enabled, verified);
    expectReadsAs(response.toArgs(), response, Form::Canonical);
  }
  // Kept in a variable because its ArgList is also compared with a hand-built one below. The round
  // trip alone cannot show the order of the texts: a writer and a reader that both swapped two of
  // them would still agree.
  const UserSelfRegistrationRequest registration(5, kName, kPassword, kAddress, kCode);
  expectReadsAs(registration.toArgs(), registration, Form::Canonical);
  for (const RegistrationError error : {RegistrationError::NoError, RegistrationError::InvalidUserName,
                                        RegistrationError::CannotCreateUserInDatabase}) {
    expectReadsAs(UserSelfRegistrationResponse(6, error).toArgs(),
                  UserSelfRegistrationResponse(6, error), Form::Canonical);
  }
  expectReadsAs(SendEmailAddressVerificationCodeRequest(7, kName, kAddress).toArgs(),
                SendEmailAddressVerificationCodeRequest(7, kName, kAddress), Form::Canonical);
  const SendEmailAddressVerificationCodeResponse sendFailed(
      8, SendError::EmailSendingError, QStringLiteral("SmtpClient::ErrorCode: 3"));
  expectReadsAs(sendFailed.toArgs(), sendFailed, Form::Canonical);
  expectReadsAs(SendEmailAddressVerificationCodeResponse(8, SendError::NoError, QString()).toArgs(),
                SendEmailAddressVerificationCodeResponse(8, SendError::NoError, QString()),
                Form::Canonical);
  const CheckEmailAddressVerificationCodeRequest check(9, kName, kAddress, kCode);
  expectReadsAs(check.toArgs(), check, Form::Canonical);
  expectReadsAs(CheckEmailAddressVerificationCodeResponse(10, true).toArgs(),
                CheckEmailAddressVerificationCodeResponse(10, true), Form::Canonical);

  // The texts travel in the order user name, password, e-mail address, code.
  EXPECT_EQ(registration.toArgs().toByteArray(),
            argsOf(qint32(5), kName, kPassword, kAddress, kCode).toByteArray());
  // The outcomes travel in their enums: no response has an error, also after reading.
  EXPECT_EQ(UserSelfRegistrationResponse::fromArgs(argsOf(qint32(6), qint8(3))).error(),
            ResponseError());
  // A default-constructed response has the outcome NoError too, as its text form shows, so
  // isNull() is what tells a real success from a message that was never filled.
  EXPECT_FALSE(UserSelfRegistrationResponse(6, RegistrationError::NoError).isNull());
}

// Each enum's members by number and name, read back without a line.
template <typename E>
void expectMembers(const QList<std::pair<int, const char *>> &members) {
  LogCapture capture;
  for (const auto &[number, name] : members) {
    SCOPED_TRACE(name);
    // A member that fromInt did not know would come back as the fallback, 8 or 6 depending on the
    // enum, and fail the toInt() check.
    const E value = E::fromInt(number);
    EXPECT_EQ(value.toInt(), number);
    EXPECT_EQ(value.name(), QString::fromLatin1(name));
  }
  EXPECT_TRUE(capture.isEmpty()) << capture.texts().join(u'\n').toStdString();
}

// Numbers outside the table: fromInt falls back with "Unhandled case:", name() gives the decimal
// text with "Unexpected m_value:".
template <typename E>
void expectFallbacks(int fallback) {
  // The fallback is the last member of both enums, so fallback + 1 is the first number past the
  // table: 9 for SendError, 7 for RegistrationError. SendError thus gets 9 twice, which is
  // harmless as each round has its own capture. 1000 does not fit in a qint8 and would become -24
  // if cut to one, so the expected line also shows that fromInt logs the full int.
  for (const int number : {fallback + 1, 9, 127, -1, -128, 1000}) {
    SCOPED_TRACE(number);
    LogCapture capture;
    EXPECT_EQ(E::fromInt(number).toInt(), fallback);
    EXPECT_EQ(capture.texts(QtCriticalMsg),
              QStringList{QStringLiteral("Unhandled case: %1").arg(number)});
  }
  LogCapture capture;
  // fromInt would replace an unknown number, so a cast to Value is used to get an object that
  // holds one. With fallback 6 the name is "7".
  EXPECT_EQ(E(static_cast<typename E::Value>(fallback + 1)).name(), QString::number(fallback + 1));
  EXPECT_EQ(E(static_cast<typename E::Value>(-5)).name(), QStringLiteral("-5"));
  EXPECT_EQ(capture.texts(QtCriticalMsg),
            QStringList({QStringLiteral("Unexpected m_value: %1").arg(fallback + 1),
                         QStringLiteral("Unexpected m_value: -5")}));
}

// The lists pin each name to its number, because the number is what travels in a message.
// UnspecifiedError is 8 in one enum and 6 in the other, which is why expectFallbacks takes the
// fallback as an argument.
TEST(SelfRegistrationMessagesTest, EnumTablesAndFallbacks) {
  expectMembers<SendError>({{0, "NoError"},
                            {1, "UserSelfRegistrationDisabled"},
                            {2, "EmailAddressVerificationDisabled"},
                            {3, "UsernameIsAlreadyInUse"},
                            {4, "EmailAddressIsAlreadyInUse"},
                            {5, "InvalidSmtpServerOptions"},
                            {6, "EmailSendingError"},
                            {7, "TimedOut"},
                            {8, "UnspecifiedError"}});
  expectFallbacks<SendError>(8);
  expectMembers<RegistrationError>({{0, "NoError"},
                                    {1, "UserSelfRegistrationDisabled"},
                                    {2, "InvalidUserName"},
                                    {3, "InvalidPassword"},
                                    {4, "EmailAddressVerificationFailed"},
                                    {5, "CannotCreateUserInDatabase"},
                                    {6, "UnspecifiedError"}});
  expectFallbacks<RegistrationError>(6);
}

// An unknown number does not spoil the body: the message is read, is not null and holds
// UnspecifiedError. The same byte goes to both responses, whose tables end at different numbers.
// 9, -1 and -128 are outside both and give two lines, 8 is outside one and gives one line, and 6
// is known to both and gives none.
TEST(SelfRegistrationMessagesTest, EnumItemsOutsideTheTableReadAsUnspecified) {
  const struct {
    qint8 number;
    // True when the number is outside both enums; 8, which is outside just one, gets its own
    // branch below.
    bool logged;
  } rows[] = {{9, true}, {-1, true}, {-128, true}, {8, false}, {6, false}};
  for (const auto &row : rows) {
    // qint8 is a character type, so without the cast the trace would show a character in place of
    // the number.
    SCOPED_TRACE(int(row.number));
    LogCapture capture;
    const auto send = SendEmailAddressVerificationCodeResponse::fromArgs(
        argsOf(qint32(3), row.number, QStringLiteral("text")));
    EXPECT_FALSE(send.isNull());
    // 6 is EmailSendingError here and 8 is UnspecifiedError itself; the other rows get there
    // through the fallback.
    EXPECT_EQ(send.sendEmailAddressVerificationCodeError(),
              row.number == 6 ? SendError::EmailSendingError : SendError::UnspecifiedError);
    // The text is kept even where the number beside it was replaced.
    EXPECT_EQ(send.errorString(), QStringLiteral("text"));
    // A new spell for the second message, whose line is of the same kind.
    QStringList lines = capture.texts(QtCriticalMsg);
    // The first message's lines were copied just before. Left in the capture, they would be read a
    // second time below, and 9 would give three lines instead of two.
    capture.clear();
    const auto registration =
        UserSelfRegistrationResponse::fromArgs(argsOf(qint32(3), row.number));
    EXPECT_FALSE(registration.isNull());
    EXPECT_EQ(registration.userSelfRegistrationError(), RegistrationError::UnspecifiedError);
    // Stays empty for 6.
    QStringList expected;
    const QString line = QStringLiteral("Unhandled case: %1").arg(int(row.number));
    if (row.logged) {
      expected = QStringList{line, line};
    } else if (row.number == 8) {
      expected = QStringList{QStringLiteral("Unhandled case: 8")};  // 8 is outside the other enum
    }
    lines += capture.texts(QtCriticalMsg);
    EXPECT_EQ(lines, expected);
  }
}

// The readers check the items they need by place and type and disregard what follows. A longer
// body is therefore read, while one with a needed item missing or of another type is not.
TEST(SelfRegistrationMessagesTest, ShapesTheReadersInsistOn) {
  // Good shapes: the items of the row, and the same with one item more.
  expectReadsAs(argsOf(qint32(1), true, qint8(0)), IsUserNameAvailableResponse(1, true),
                Form::Normalised);
  // The flags come from the two places after the id, giving (false, true). A reader that counted
  // from the end would get (true, true).
  expectReadsAs(argsOf(qint32(1), false, true, true),
                UserSelfRegistrationRequirementsResponse(1, false, true), Form::Normalised);
  expectReadsAs(argsOf(qint32(1), kName, kAddress, kCode, kCode),
                CheckEmailAddressVerificationCodeRequest(1, kName, kAddress, kCode),
                Form::Normalised);

  // No response carries an error item: one after the request id makes the shape wrong.
  expectMalformed<IsUserNameAvailableResponse>(argsOf(qint32(1), QByteArray(), true));
  // The extra item moves the flags one place on, so the reader finds bytes where the first bool
  // belongs.
  expectMalformed<UserSelfRegistrationRequirementsResponse>(
      argsOf(qint32(1), QByteArray(), true, true));
  expectMalformed<UserSelfRegistrationResponse>(argsOf(qint32(1), QByteArray(), qint8(0)));
  expectMalformed<SendEmailAddressVerificationCodeResponse>(
      argsOf(qint32(1), QByteArray(), qint8(0), QString()));
  expectMalformed<CheckEmailAddressVerificationCodeResponse>(argsOf(qint32(1), QByteArray(), true));

  // Missing and mistyped items.
  expectMalformed<IsUserNameAvailableRequest>(argsOf(qint32(1)));
  // Types have to match exactly: a qint64 is refused as request id although its value 1 would fit.
  expectMalformed<IsUserNameAvailableRequest>(argsOf(qint64(1), kName));
  expectMalformed<UserSelfRegistrationRequirementsRequest>(ArgList());
  expectMalformed<UserSelfRegistrationRequirementsResponse>(argsOf(qint32(1), true));
  // In the same way an enum item has to be a qint8, and further down a qint8 of 1 does not pass
  // for a bool.
  expectMalformed<UserSelfRegistrationResponse>(argsOf(qint32(1), qint32(0)));
  expectMalformed<SendEmailAddressVerificationCodeRequest>(argsOf(qint32(1), kName));
  expectMalformed<SendEmailAddressVerificationCodeRequest>(argsOf(qint32(1), kName, QByteArray()));
  expectMalformed<SendEmailAddressVerificationCodeResponse>(argsOf(qint32(1), qint8(0)));
  expectMalformed<CheckEmailAddressVerificationCodeResponse>(argsOf(qint32(1), qint8(1)));
}

// A null request prints just Null here, while a null response goes on to print its own fields with
// their default values.
TEST(SelfRegistrationMessagesTest, TextForms) {
  const QString noError =
      QStringLiteral("m_requestId=3, m_error=ResponseError[m_errorCode=0, m_errorText=]");
  // In the password row one accented letter is added to 16 characters, which gives 17. In UTF-8
  // that letter takes two bytes and the total would be 18, so the printed size counts QString
  // units and not bytes.
  message_body_checks::expectTextForms({
      {IsUserNameAvailableRequest(3, kName).toString(), "IsUserNameAvailableRequest[m_userName=alice]"},
      {IsUserNameAvailableRequest().toString(), "IsUserNameAvailableRequest[Null]"},
      {IsUserNameAvailableResponse().toString(),
       "IsUserNameAvailableResponse[Null, m_isUserNameAvailable=false]"},
      {UserSelfRegistrationRequirementsRequest(3).toString(),
       "UserSelfRegistrationRequirementsRequest[requestId()=3]"},
      {UserSelfRegistrationRequirementsResponse().toString(),
       "UserSelfRegistrationRequirementsResponse[Null, m_isUserSelfRegistrationEnabled=false, "
       "m_isEmailVerificationRequired=false]"},
      {UserSelfRegistrationRequest(3, kName, kPassword + QStringLiteral("\u00e9"), kAddress, kCode)
           .toString(),
       "UserSelfRegistrationRequest[requestId()=3, m_userName=alice, m_password.size()=17, "
       "m_emailAddress=alice@example.org, m_verificationCode.size()=16]"},
      {UserSelfRegistrationRequest().toString(), "UserSelfRegistrationRequest[Null]"},
      {UserSelfRegistrationResponse().toString(),
       "UserSelfRegistrationResponse[Null, m_userSelfRegistrationError.name()=NoError]"},
      {SendEmailAddressVerificationCodeRequest(3, kName, kAddress).toString(),
       "SendEmailAddressVerificationCodeRequest[requestId()=3, m_userName=alice, "
       "m_emailAddress=alice@example.org]"},
      {CheckEmailAddressVerificationCodeRequest(3, kName, kAddress, QString()).toString(),
       "CheckEmailAddressVerificationCodeRequest[requestId()=3, m_userName=alice, "
       "m_emailAddress=alice@example.org, m_verificationCode.size()=0]"},
      {CheckEmailAddressVerificationCodeResponse(3, true).toString(),
       "CheckEmailAddressVerificationCodeResponse[m_requestId=3, m_error=ResponseError["
       "m_errorCode=0, m_errorText=], m_isVerificationCodeValid=true]"},
  });
  EXPECT_EQ(UserSelfRegistrationResponse(3, RegistrationError::InvalidPassword).toString(),
            "UserSelfRegistrationResponse[" + noError +
                ", m_userSelfRegistrationError.name()=InvalidPassword]");
  EXPECT_EQ(SendEmailAddressVerificationCodeResponse(3, SendError::EmailSendingError,
                                                     QStringLiteral("SmtpClient::ErrorCode: 5"))
                .toString(),
            "SendEmailAddressVerificationCodeResponse[" + noError +
                ", m_sendEmailAddressVerificationCodeError.name()=EmailSendingError, "
                "m_errorString=SmtpClient::ErrorCode: 5]");
  EXPECT_EQ(SendEmailAddressVerificationCodeResponse().toString(),
            "SendEmailAddressVerificationCodeResponse[Null, "
            "m_sendEmailAddressVerificationCodeError.name()=NoError, m_errorString=]");
}

// fromArgs returns a different type in each class. Dropping the result gives both readers one
// signature, so they fit in a table of function pointers, and the log lines remain to be checked.
template <typename C>
void readAndDrop(const ArgList &args) {
  C::fromArgs(args);
}

TEST(SelfRegistrationMessagesTest, PasswordAndCodeStayOutOfLogsAndTexts) {
  // The user name is missing, so the password and the code sit where other texts belong.
  const struct {
    void (*read)(const ArgList &);
    ArgList args;
    // The full line expected. Masking leaves the length of a string but shows the request id with
    // its value.
    const char *line;
  } rows[] = {
      {readAndDrop<UserSelfRegistrationRequest>, argsOf(qint32(5), kPassword, kAddress, kCode),
       "Wrong args: \"ArgList[Int32:5, String(16), String(17), String(16)]\""},
      {readAndDrop<CheckEmailAddressVerificationCodeRequest>, argsOf(qint32(5), kAddress, kCode),
       "Wrong args: \"ArgList[Int32:5, String(17), String(16)]\""},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.line);
    LogCapture capture;
    row.read(row.args);
    // The whole list is compared, so a second line, which could hold the text in clear, fails the
    // test as well.
    EXPECT_EQ(capture.texts(), QStringList{QString::fromLatin1(row.line)});
  }

  // These messages are complete, so here it is toString() that could show the secrets; it prints
  // their sizes instead.
  const QString texts[] = {
      UserSelfRegistrationRequest(5, kName, kPassword, kAddress, kCode).toString(),
      CheckEmailAddressVerificationCodeRequest(5, kName, kAddress, kCode).toString(),
  };
  for (const QString &text : texts) {
    EXPECT_FALSE(text.contains(kPassword)) << text.toStdString();
    EXPECT_FALSE(text.contains(kCode)) << text.toStdString();
  }
}

}  // namespace
