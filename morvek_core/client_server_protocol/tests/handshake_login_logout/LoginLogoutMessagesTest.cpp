/*
 * Checks how login, logout and token messages are read from argument items, printed as text and
 * built as answers to a refused request. Item lists are filled by hand, decoded through fromArgs
 * or createFromByteArray, and compared with objects made by the constructors. A LogCapture created
 * before the reads collects what they log, so a case can demand silence or an exact line. Where
 * one capture serves several steps, the emptiness check has to come before the step that is meant
 * to log.
 */
#include <gmock/gmock.h>

#include <QRandomGenerator>
#include <memory>

#include "LogCapture.h"
#include "core/NetworkMessage.h"
#include "handshake_login_logout/LoginRequest.h"
#include "handshake_login_logout/LoginResponse.h"
#include "handshake_login_logout/LogoutRequest.h"
#include "handshake_login_logout/LogoutResponse.h"
#include "handshake_login_logout/RenewWebApiAccessTokenRequest.h"
#include "handshake_login_logout/RenewWebApiAccessTokenResponse.h"

namespace {

using client_server_protocol::LoginRequest;
using client_server_protocol::LoginResponse;
using client_server_protocol::LogoutRequest;
using client_server_protocol::LogoutResponse;
using client_server_protocol::NetworkMessage;
using client_server_protocol::RenewWebApiAccessTokenRequest;
using client_server_protocol::RenewWebApiAccessTokenResponse;
using client_server_protocol::ResponseError;
using test_support::LogCapture;

// The first three items are added whatever the count; 4, 5 and 6 add the later ones in order.
// loginItems(5) therefore ends with "device", which leaves the sixth place free for a test to fill
// with an item of its own.
ArgList loginItems(int count) {
  ArgList args;
  args.addInt32(5);
  args.addString(QStringLiteral("alice"));
  args.addString(QStringLiteral("pw"));
  if (count > 3) args.addInt8(ClientType::Android);
  if (count > 4) args.addString(QStringLiteral("device"));
  if (count > 5) args.addBool(false);
  return args;
}

TEST(LoginLogoutMessagesTest, LoginRequestOptionalItems) {
  const QString pw = QStringLiteral("pw");
  const struct {
    ArgList args;
    LoginRequest expected;
  } rows[] = {
      {loginItems(3), LoginRequest(5, "alice", pw, ClientType::Unknown, QString(), true)},
      // Item 3 comes only with its token, so a lone one is ignored.
      {loginItems(4), LoginRequest(5, "alice", pw, ClientType::Unknown, QString(), true)},
      {loginItems(5), LoginRequest(5, "alice", pw, ClientType::Android, "device", true)},
      {loginItems(6), LoginRequest(5, "alice", pw, ClientType::Android, "device", false)},
  };
  // The capture spans all rows, so the check after the loop shows that leaving out optional items
  // logs nothing.
  LogCapture capture;
  for (const auto &row : rows) {
    EXPECT_EQ(LoginRequest::fromArgs(row.args), row.expected) << row.args.toString().toStdString();
  }
  EXPECT_TRUE(capture.isEmpty());
  // A null request holds the flag false; a missing item reads as true.
  EXPECT_FALSE(LoginRequest().isClientSignedByProductionCertificate());

  // Five good items are followed by an Int8 where the Bool belongs. A missing sixth item falls
  // back to true, but one of the wrong type rejects the whole request: the result equals the null
  // LoginRequest and one critical line is logged.
  ArgList mistypedFlag = loginItems(5);
  mistypedFlag.addInt8(1);
  EXPECT_EQ(LoginRequest::fromArgs(mistypedFlag), LoginRequest());
  EXPECT_EQ(capture.texts(QtCriticalMsg).size(), 1);
}

TEST(LoginLogoutMessagesTest, MalformedLoginLogsNoPassword) {
  // The user name is missing, so the password sits where the name belongs.
  const QString password =
      QStringLiteral("pw-%1").arg(QRandomGenerator::global()->generate64(), 0, 16);
  ArgList args;
  args.addInt32(5);
  args.addString(password);
  LogCapture capture;
  // The first two bytes of a serialised LoginRequest hold the message type. Put in front of the
  // bad items, they make createFromByteArray choose the login reader.
  const std::unique_ptr<NetworkMessage> read(
      NetworkMessage::createFromByteArray(LoginRequest().toByteArray(false).first(2) +
                                          args.toByteArray()));
  EXPECT_EQ(read.get(), nullptr);
  const QStringList lines = capture.texts();
  // The reader logs first and the factory second. ASSERT stops the test on another count, because
  // the indexing below needs both lines.
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(lines[0], QStringLiteral("Wrong args: \"%1\"").arg(args.toMaskedString()));
  EXPECT_EQ(lines[1], QStringLiteral("Cannot create LoginRequest from QByteArray"));
  // The password is generated anew on each run, so a match here could come from the message items
  // but not from fixed log text.
  for (const QString &line : lines) {
    EXPECT_FALSE(line.contains(password)) << line.toStdString();
  }
  // A well-formed request has to hide its password in toString() as well.
  EXPECT_FALSE(LoginRequest(5, "alice", password, ClientType::Web, QString(), false)
                   .toString()
                   .contains(password));
}

TEST(LoginLogoutMessagesTest, LoginResponseItemsAndTexts) {
  ArgList three;
  three.addInt32(8);
  three.addInt8(0);
  three.addByteArray(QByteArray(32, 's'));
  LogCapture capture;
  // Three items are enough for a login response. The two that are left out read as user id -1 and
  // cloud mode false.
  const LoginResponse response = LoginResponse::fromArgs(three);
  EXPECT_EQ(response, LoginResponse(8, LoginResponseStatus::Success, QByteArray(32, 's'), -1, false));
  // The session id is printed by its size, 32 here, so its bytes do not get into text made from
  // the response.
  EXPECT_EQ(response.toString(),
            QStringLiteral("LoginResponse[m_requestId=8, m_error=ResponseError[m_errorCode=0, "
                           "m_errorText=], m_status.name()=Success, m_userSessionId.size()=32, "
                           "m_userId=-1, m_isCloudModeEnabled=false]"));
  EXPECT_TRUE(capture.isEmpty());

  // A status number with no known meaning does not make the message malformed. 12 turns into
  // UnknownError, one line names the number, and the response is not null even though its session
  // id is empty.
  ArgList unknownStatus;
  unknownStatus.addInt32(8);
  unknownStatus.addInt8(12);
  unknownStatus.addByteArray(QByteArray());
  const LoginResponse unknown = LoginResponse::fromArgs(unknownStatus);
  EXPECT_FALSE(unknown.isNull());
  EXPECT_EQ(unknown.status(), LoginResponseStatus::UnknownError);
  EXPECT_EQ(capture.texts(), QStringList{QStringLiteral("Unexpected value: 12")});
}

TEST(LoginLogoutMessagesTest, ErrorResponsesFollowTheRequestType) {
  const ResponseError refused(QStringLiteral("Access denied"));
  LogCapture capture;

  // The response class follows from the request's type, and the request id 17 is carried over so
  // that the client can match the answer. The dynamic_cast proves the concrete class before the
  // fields are read through the base.
  const auto logout = NetworkMessage::createErrorResponse(LogoutRequest(17), refused);
  ASSERT_NE(dynamic_cast<const LogoutResponse *>(logout.get()), nullptr);
  EXPECT_EQ(logout->type().toInt(), 160);
  EXPECT_EQ(logout->requestId(), 17);
  EXPECT_EQ(logout->error(), refused);

  // The login response has no error item: the client learns of the refusal from status 3.
  const auto login = NetworkMessage::createErrorResponse(
      LoginRequest(4, "alice", "pw", ClientType::Web, QString(), false), refused);
  const auto *typed = dynamic_cast<const LoginResponse *>(login.get());
  ASSERT_NE(typed, nullptr);
  EXPECT_EQ(typed->requestId(), 4);
  EXPECT_EQ(typed->error(), refused);
  EXPECT_EQ(*typed, LoginResponse(4, refused));
  EXPECT_EQ(typed->status(), LoginResponseStatus::UnknownError);
  EXPECT_TRUE(typed->userSessionId().isEmpty());
  // A refused login has user id 0, unlike the -1 that a three-item response gets for its missing
  // user id.
  EXPECT_EQ(typed->userId(), 0);
  // Going through toArgs and back loses the error: it equalled refused above and is a default
  // ResponseError here.
  EXPECT_EQ(LoginResponse::fromArgs(typed->toArgs()).error(), ResponseError());

  // The token request is answered by a ServerErrorEvent instead; nothing is logged.
  EXPECT_TRUE(NetworkMessage::createErrorResponse(RenewWebApiAccessTokenRequest(3, 1, 2), refused)
                  .isNull());
  EXPECT_TRUE(capture.isEmpty());
  EXPECT_EQ(RenewWebApiAccessTokenResponse(3, QByteArray(16, 't')).toString(),
            QStringLiteral("RenewWebApiAccessTokenResponse[m_requestId=3, m_error=ResponseError["
                           "m_errorCode=0, m_errorText=], m_webApiAccessToken.size()=16]"));
}

}  // namespace
