#include <gmock/gmock.h>

#include <memory>

#include "LogCapture.h"
#include "core/NetworkMessage.h"
#include "server_property/directory_server_options/DirectoryServerOptionsChangedEvent.h"
#include "server_property/directory_server_options/DirectoryServerOptionsRequest.h"
#include "server_property/directory_server_options/DirectoryServerOptionsResponse.h"
#include "server_property/directory_server_options/SetDirectoryServerOptionsRequest.h"
#include "server_property/server_push_notification_options/ServerPushNotificationOptionsChangedEvent.h"
#include "server_property/server_push_notification_options/ServerPushNotificationOptionsRequest.h"
#include "server_property/server_push_notification_options/ServerPushNotificationOptionsResponse.h"
#include "server_property/server_push_notification_options/SetServerPushNotificationOptionsRequest.h"
#include "server_property/server_push_notification_options/TestPushNotificationRequest.h"
#include "server_property/smtp_server_options/SendTestEmailRequest.h"
#include "server_property/smtp_server_options/SendTestEmailResponse.h"
#include "server_property/smtp_server_options/SetSmtpServerOptionsRequest.h"
#include "server_property/smtp_server_options/SmtpServerOptionsChangedEvent.h"
#include "server_property/smtp_server_options/SmtpServerOptionsRequest.h"
#include "server_property/smtp_server_options/SmtpServerOptionsResponse.h"
#include "server_property/user_self_registration_options/SetUserSelfRegistrationOptionsRequest.h"
#include "server_property/user_self_registration_options/UserSelfRegistrationOptionsChangedEvent.h"
#include "server_property/user_self_registration_options/UserSelfRegistrationOptionsRequest.h"
#include "server_property/user_self_registration_options/UserSelfRegistrationOptionsResponse.h"
#include "server_property/web_client_options/SetWebClientOptionsRequest.h"
#include "server_property/web_client_options/WebClientOptionsChangedEvent.h"
#include "server_property/web_client_options/WebClientOptionsRequest.h"
#include "server_property/web_client_options/WebClientOptionsResponse.h"

namespace {

using namespace client_server_protocol;
using test_support::LogCapture;
using Target = TestPushNotificationRequest::Target;

const QString kPassword = QStringLiteral("pl4nted-Passw0rd");
const QString kPrivateKey = QStringLiteral("-----BEGIN PRIVATE KEY-----pl4nted");

DirectoryServerOptions directory() {
  return DirectoryServerOptions(true, HostPort(QStringLiteral("ldap.example"), 636), true,
                                QStringLiteral("cn=admin"), kPassword, QStringLiteral("ou=people"),
                                QStringLiteral("uid"), true, 3600000,
                                DirectoryFieldMapping::defaultMapping());
}

ServerPushNotificationOptions push() {
  return ServerPushNotificationOptions(
      true, false, true, false,
      CustomPushOptionsForAndroid(QStringLiteral("project"), QStringLiteral("app"),
                                  QStringLiteral("api-key"), QStringLiteral("key-id"), kPrivateKey,
                                  QStringLiteral("push@project.example"),
                                  QStringLiteral("https://oauth.example/token")),
      CustomPushOptionsForIOS());
}

SmtpServerOptions smtp() {
  return SmtpServerOptions(QStringLiteral("smtp.example"), 465, QStringLiteral("mailer"),
                           kPassword, QStringLiteral("noreply@example.org"),
                           QStringLiteral("Morvek"), true, false);
}

const UserSelfRegistrationOptions kSelfRegistration(true, false);
const WebClientOptions kWebClient(true, false);
const ResponseError kError(QStringLiteral("Not allowed"));

// An item that claims 100 bytes and holds none: no payload reader accepts it.
const QByteArray kJunkPayload = QByteArray::fromHex("1864000000");

QString wrongArgsText(const QString &argsText) {
  return QStringLiteral("Wrong args: \"%1\"").arg(argsText);
}

// Reads the message back from its body, from its bytes through the registry, and clones it.
template <typename C>
void expectRoundTripAndClone(const C &message) {
  SCOPED_TRACE(message.toString().toStdString());
  LogCapture capture;
  EXPECT_FALSE(message.isNull());
  EXPECT_EQ(C::fromArgs(message.toArgs()), message);
  const std::unique_ptr<NetworkMessage> read(
      NetworkMessage::createFromByteArray(message.toByteArray(false)));
  const auto *typedRead = dynamic_cast<const C *>(read.get());
  ASSERT_NE(typedRead, nullptr);
  EXPECT_EQ(*typedRead, message);
  const std::unique_ptr<NetworkMessage> clone(message.clone());
  const auto *typedClone = dynamic_cast<const C *>(clone.get());
  ASSERT_NE(typedClone, nullptr);
  EXPECT_EQ(*typedClone, message);
  EXPECT_TRUE(capture.isEmpty()) << capture.texts().join(u'\n').toStdString();
}

TEST(ServerOptionMessagesTest, EveryClassRoundTripsAndClones) {
  expectRoundTripAndClone(DirectoryServerOptionsRequest(1));
  expectRoundTripAndClone(DirectoryServerOptionsResponse(2, ResponseError(), directory()));
  expectRoundTripAndClone(DirectoryServerOptionsResponse(2, kError, directory()));
  expectRoundTripAndClone(SetDirectoryServerOptionsRequest(3, directory(), true));
  expectRoundTripAndClone(SetDirectoryServerOptionsRequest(3, directory(), false));
  expectRoundTripAndClone(SetDirectoryServerOptionsResponse(4, kError));
  expectRoundTripAndClone(DirectoryServerOptionsChangedEvent(directory()));

  expectRoundTripAndClone(ServerPushNotificationOptionsRequest(5));
  expectRoundTripAndClone(ServerPushNotificationOptionsResponse(6, ResponseError(), push()));
  expectRoundTripAndClone(ServerPushNotificationOptionsResponse(6, kError, push()));
  expectRoundTripAndClone(SetServerPushNotificationOptionsRequest(7, push()));
  expectRoundTripAndClone(SetServerPushNotificationOptionsResponse(8, kError));
  expectRoundTripAndClone(ServerPushNotificationOptionsChangedEvent(push()));
  expectRoundTripAndClone(TestPushNotificationRequest(9, Target::AllUsers));
  expectRoundTripAndClone(TestPushNotificationRequest(9, static_cast<Target>(-7)));
  expectRoundTripAndClone(TestPushNotificationResponse(10, kError));

  expectRoundTripAndClone(SmtpServerOptionsRequest(11));
  expectRoundTripAndClone(SmtpServerOptionsResponse(12, ResponseError(), smtp()));
  expectRoundTripAndClone(SmtpServerOptionsResponse(12, kError, smtp()));
  expectRoundTripAndClone(SetSmtpServerOptionsRequest(13, smtp()));
  expectRoundTripAndClone(SetSmtpServerOptionsResponse(14, kError));
  expectRoundTripAndClone(SmtpServerOptionsChangedEvent(smtp()));
  expectRoundTripAndClone(SendTestEmailRequest(15, QStringLiteral("admin@example.org")));
  expectRoundTripAndClone(SendTestEmailResponse(16, QStringLiteral("Connection refused")));

  expectRoundTripAndClone(UserSelfRegistrationOptionsRequest(17));
  expectRoundTripAndClone(UserSelfRegistrationOptionsResponse(18, kError, kSelfRegistration));
  expectRoundTripAndClone(SetUserSelfRegistrationOptionsRequest(19, kSelfRegistration));
  expectRoundTripAndClone(SetUserSelfRegistrationOptionsResponse(20, kError));
  expectRoundTripAndClone(UserSelfRegistrationOptionsChangedEvent(kSelfRegistration));

  expectRoundTripAndClone(WebClientOptionsRequest(21));
  expectRoundTripAndClone(WebClientOptionsResponse(22, kError, kWebClient));
  expectRoundTripAndClone(SetWebClientOptionsRequest(23, kWebClient));
  expectRoundTripAndClone(SetWebClientOptionsResponse(24, kError));
  expectRoundTripAndClone(WebClientOptionsChangedEvent(kWebClient));

  // The test e-mail's outcome travels as its text: no error survives the wire.
  EXPECT_EQ(SendTestEmailResponse::fromArgs(SendTestEmailResponse(16, "x").toArgs()).error(),
            ResponseError());
}

template <typename C>
QString readText(const ArgList &args) {
  const C message = C::fromArgs(args);
  return message.isNull() ? QStringLiteral("null") : message.toString();
}

ArgList argItems(std::initializer_list<void (*)(ArgList &)> adds) {
  ArgList args;
  for (const auto add : adds) add(args);
  return args;
}
void int32(ArgList &args) { args.addInt32(4); }
void int64(ArgList &args) { args.addInt64(4); }
void target7(ArgList &args) { args.addInt32(7); }
void directoryBlob(ArgList &args) { args.addByteArray(directory().toByteArray()); }
void flagTrue(ArgList &args) { args.addBool(true); }
void int8(ArgList &args) { args.addInt8(1); }
void text(ArgList &args) { args.addString(QStringLiteral("Mailbox unavailable")); }
void emptyBytes(ArgList &args) { args.addByteArray(QByteArray()); }

TEST(ServerOptionMessagesTest, ShapesTheReadersInsistOn) {
  const QString setDirectory =
      SetDirectoryServerOptionsRequest(4, directory(), true).toString();
  const QString mailResponse =
      SendTestEmailResponse(4, QStringLiteral("Mailbox unavailable")).toString();
  const struct {
    const char *what;
    QString (*read)(const ArgList &);
    ArgList args;
    QString expected;  // the text read, or "null" for the null message after "Wrong args:"
    bool masked;       // the log line shows texts and bytes by their length only
  } rows[] = {
      {"directory set, three items", readText<SetDirectoryServerOptionsRequest>,
       argItems({int32, directoryBlob, flagTrue}), setDirectory, true},
      {"directory set, an item more", readText<SetDirectoryServerOptionsRequest>,
       argItems({int32, directoryBlob, flagTrue, int8}), setDirectory, true},
      {"directory set without its Bool", readText<SetDirectoryServerOptionsRequest>,
       argItems({int32, directoryBlob}), "null", true},
      {"directory set with Int8 for Bool", readText<SetDirectoryServerOptionsRequest>,
       argItems({int32, directoryBlob, int8}), "null", true},
      {"directory set with Int64 id", readText<SetDirectoryServerOptionsRequest>,
       argItems({int64, directoryBlob, flagTrue}), "null", true},
      {"test mail response, Int32 and String", readText<SendTestEmailResponse>,
       argItems({int32, text}), mailResponse, false},
      {"test mail response shaped as the others", readText<SendTestEmailResponse>,
       argItems({int32, emptyBytes}), "null", false},
      {"test mail response without its text", readText<SendTestEmailResponse>, argItems({int32}),
       "null", false},
      {"test mail request with bytes for the address", readText<SendTestEmailRequest>,
       argItems({int32, emptyBytes}), "null", false},
      {"test push to target 7", readText<TestPushNotificationRequest>, argItems({int32, target7}),
       "TestPushNotificationRequest[isNull=false, requestId=4, target=Unknown]", false},
      {"test push with Int64 target", readText<TestPushNotificationRequest>,
       argItems({int32, int64}), "null", false},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.what);
    LogCapture capture;
    EXPECT_EQ(row.read(row.args), row.expected);
    if (row.expected == QStringLiteral("null")) {
      EXPECT_EQ(capture.texts(), QStringList{wrongArgsText(row.masked ? row.args.toMaskedString()
                                                                      : row.args.toString())});
    } else {
      EXPECT_TRUE(capture.isEmpty()) << capture.texts().join(u'\n').toStdString();
    }
  }

  const TestPushNotificationRequest unknownTarget(4, static_cast<Target>(7));
  EXPECT_TRUE(unknownTarget.isForAllLiveSessions());
  EXPECT_TRUE(TestPushNotificationRequest(4, Target::AllUsers).isForAllLiveSessions());
  EXPECT_FALSE(TestPushNotificationRequest(4, Target::SenderOnly).isForAllLiveSessions());
  EXPECT_EQ(SetDirectoryServerOptionsRequest().changeAdminPassword(), false);
}

TEST(ServerOptionMessagesTest, IrregularTextForms) {
  const QString noError = QStringLiteral("m_requestId=3, m_error=ResponseError[m_errorCode=0, "
                                         "m_errorText=]");
  const QString web = kWebClient.toString();
  const struct {
    QString actual;
    QString expected;
  } rows[] = {
      {TestPushNotificationRequest().toString(),
       "TestPushNotificationRequest[isNull=true, requestId=0, target=SenderOnly]"},
      {TestPushNotificationRequest(3, Target::AllUsers).toString(),
       "TestPushNotificationRequest[isNull=false, requestId=3, target=AllUsers]"},
      {WebClientOptionsRequest().toString(), "WebClientOptionsRequest[Null]"},
      {WebClientOptionsRequest(3).toString(), "WebClientOptionsRequest[requestId()=3]"},
      {WebClientOptionsResponse(3, ResponseError(), kWebClient).toString(),
       "WebClientOptionsResponse[" + noError + ", webClientOptions()=" + web + "]"},
      {SetWebClientOptionsRequest(3, kWebClient).toString(),
       "SetWebClientOptionsRequest[requestId()=3, webClientOptions()=" + web + "]"},
      {SetWebClientOptionsResponse(3, ResponseError()).toString(),
       "SetWebClientOptionsResponse[" + noError + "]"},
      {WebClientOptionsChangedEvent(kWebClient).toString(),
       "WebClientOptionsChangedEvent[webClientOptions()=" + web + "]"},
      {WebClientOptionsChangedEvent().toString(),
       "WebClientOptionsChangedEvent[webClientOptions()=" + WebClientOptions().toString() + "]"},
      {SetSmtpServerOptionsRequest().toString(),
       "SetSmtpServerOptionsRequest[requestId()=0, m_smtpServerOptions=" +
           SmtpServerOptions().toString() + "]"},
      {SetDirectoryServerOptionsRequest(3, DirectoryServerOptions(), true).toString(),
       "SetDirectoryServerOptionsRequest[requestId()=3, m_directoryServerOptions=" +
           DirectoryServerOptions().toString() + ", m_changeAdminPassword=true]"},
      {SetUserSelfRegistrationOptionsRequest().toString(),
       "SetUserSelfRegistrationOptionsRequest[requestId()=0, m_userSelfRegistrationOptions=" +
           UserSelfRegistrationOptions().toString() + "]"},
      {SendTestEmailRequest().toString(),
       "SendTestEmailRequest[requestId()=0, m_recipientEmailAddress=]"},
      {SendTestEmailRequest(3, QStringLiteral("admin@example.org")).toString(),
       "SendTestEmailRequest[requestId()=3, m_recipientEmailAddress=admin@example.org]"},
      {SendTestEmailResponse(3, QStringLiteral("Invalid recipient")).toString(),
       "SendTestEmailResponse[" + noError + ", m_errorText=Invalid recipient]"},
      {SendTestEmailResponse().toString(), "SendTestEmailResponse[Null, m_errorText=]"},
      // The regular forms, for comparison.
      {SmtpServerOptionsRequest().toString(), "SmtpServerOptionsRequest[Null]"},
      {UserSelfRegistrationOptionsRequest(3).toString(),
       "UserSelfRegistrationOptionsRequest[requestId()=3]"},
      {UserSelfRegistrationOptionsResponse(3, ResponseError(), kSelfRegistration).toString(),
       "UserSelfRegistrationOptionsResponse[" + noError + ", m_userSelfRegistrationOptions=" +
           kSelfRegistration.toString() + "]"},
      {SetUserSelfRegistrationOptionsResponse().toString(),
       "SetUserSelfRegistrationOptionsResponse[Null]"},
      {UserSelfRegistrationOptionsChangedEvent().toString(),
       "UserSelfRegistrationOptionsChangedEvent[Null]"},
      {UserSelfRegistrationOptionsChangedEvent(kSelfRegistration).toString(),
       "UserSelfRegistrationOptionsChangedEvent[m_userSelfRegistrationOptions=" +
           kSelfRegistration.toString() + "]"},
  };
  for (const auto &row : rows) {
    EXPECT_EQ(row.actual, row.expected);
  }
}

template <typename C>
ArgList setBody(const QByteArray &payload) {
  ArgList args;
  args.addInt32(6);
  args.addByteArray(payload);
  if constexpr (std::is_same_v<C, SetDirectoryServerOptionsRequest>) {
    args.addBool(true);
  }
  return args;
}

// What reading a set request with the given option bytes gives: whether it is null, whether
// its options are, and the log lines.
struct SetRead {
  bool isNull;
  bool optionsAreNull;
  QStringList log;
};

template <typename C, typename Options, const Options &(C::*options)() const>
SetRead readSet(const QByteArray &payload) {
  LogCapture capture;
  const C read = C::fromArgs(setBody<C>(payload));
  return {read.isNull(), (read.*options)().isNull(), capture.texts()};
}

TEST(ServerOptionMessagesTest, SetRequestsWithRefusedPayloadsAreNull) {
  const QString cannotParse = QStringLiteral("Cannot create ArgList from QByteArray");
  const struct {
    const char *name;
    SetRead (*read)(const QByteArray &);
    ArgList (*body)(const QByteArray &);
    bool masked;
    // The payload's own line for empty bytes, when its reader logs one.
    QString emptyLog;
  } rows[] = {
      {"directory",
       readSet<SetDirectoryServerOptionsRequest, DirectoryServerOptions,
               &SetDirectoryServerOptionsRequest::directoryServerOptions>,
       setBody<SetDirectoryServerOptionsRequest>, true, QString()},
      {"push",
       readSet<SetServerPushNotificationOptionsRequest, ServerPushNotificationOptions,
               &SetServerPushNotificationOptionsRequest::serverPushNotificationOptions>,
       setBody<SetServerPushNotificationOptionsRequest>, true, "Cannot read bool by index 0"},
      {"smtp",
       readSet<SetSmtpServerOptionsRequest, SmtpServerOptions,
               &SetSmtpServerOptionsRequest::smtpServerOptions>,
       setBody<SetSmtpServerOptionsRequest>, true, "Cannot read QString by index 0"},
      {"self-registration",
       readSet<SetUserSelfRegistrationOptionsRequest, UserSelfRegistrationOptions,
               &SetUserSelfRegistrationOptionsRequest::userSelfRegistrationOptions>,
       setBody<SetUserSelfRegistrationOptionsRequest>, false, "Cannot read bool by index 0"},
      {"web client",
       readSet<SetWebClientOptionsRequest, WebClientOptions,
               &SetWebClientOptionsRequest::webClientOptions>,
       setBody<SetWebClientOptionsRequest>, false, QString()},
  };
  ArgList wrongItems;
  wrongItems.addInt64(1);
  for (const auto &row : rows) {
    SCOPED_TRACE(row.name);
    for (const QByteArray &refused : {kJunkPayload, wrongItems.toByteArray()}) {
      const SetRead read = row.read(refused);
      EXPECT_TRUE(read.isNull);
      EXPECT_TRUE(read.optionsAreNull);
      const ArgList body = row.body(refused);
      ASSERT_EQ(read.log.size(), 2) << read.log.join(u'\n').toStdString();
      if (refused == kJunkPayload) {
        EXPECT_EQ(read.log[0], cannotParse);
      }
      EXPECT_FALSE(read.log[0].startsWith(QStringLiteral("Wrong args:")));
      EXPECT_EQ(read.log[1], wrongArgsText(row.masked ? body.toMaskedString() : body.toString()));
    }

    // Empty bytes are the "not configured" state, which the request carries.
    const SetRead empty = row.read(QByteArray());
    EXPECT_FALSE(empty.isNull);
    EXPECT_TRUE(empty.optionsAreNull);
    EXPECT_EQ(empty.log, row.emptyLog.isEmpty() ? QStringList() : QStringList{row.emptyLog});
  }

  // Responses and events keep reading: their null options are what the server sent.
  ArgList response;
  response.addInt32(2);
  response.addByteArray(QByteArray());
  response.addByteArray(kJunkPayload);
  ArgList event;
  event.addByteArray(kJunkPayload);
  LogCapture capture;
  EXPECT_EQ(DirectoryServerOptionsResponse::fromArgs(response),
            DirectoryServerOptionsResponse(2, ResponseError(), DirectoryServerOptions()));
  // A new spell, so that the second line of the same kind is logged too.
  QStringList lines = capture.texts();
  capture.clear();
  EXPECT_EQ(WebClientOptionsChangedEvent::fromArgs(event),
            WebClientOptionsChangedEvent(WebClientOptions()));
  lines += capture.texts();
  EXPECT_EQ(lines, QStringList({cannotParse, cannotParse}));
}

template <typename C>
void readAndDrop(const ArgList &args) {
  C::fromArgs(args);
}

TEST(ServerOptionMessagesTest, NoPasswordOrKeyInLogsAndTexts) {
  // Misplaced items: a password where the request id or the options belong, then a payload
  // holding it.
  ArgList misplaced;
  misplaced.addString(kPassword);
  misplaced.addByteArray(smtp().toByteArray());
  const QString masked = wrongArgsText(QStringLiteral("ArgList[String(%1), ByteArray(%2)]")
                                           .arg(kPassword.toUtf8().size())
                                           .arg(smtp().toByteArray().size()));
  const struct {
    const char *name;
    void (*read)(const ArgList &);
  } readers[] = {
      {"320", readAndDrop<DirectoryServerOptionsResponse>},
      {"321", readAndDrop<SetDirectoryServerOptionsRequest>},
      {"323", readAndDrop<DirectoryServerOptionsChangedEvent>},
      {"330", readAndDrop<ServerPushNotificationOptionsResponse>},
      {"331", readAndDrop<SetServerPushNotificationOptionsRequest>},
      {"333", readAndDrop<ServerPushNotificationOptionsChangedEvent>},
      {"337", readAndDrop<SmtpServerOptionsResponse>},
      {"338", readAndDrop<SetSmtpServerOptionsRequest>},
      {"340", readAndDrop<SmtpServerOptionsChangedEvent>},
  };
  for (const auto &reader : readers) {
    SCOPED_TRACE(reader.name);
    LogCapture capture;
    reader.read(misplaced);
    EXPECT_EQ(capture.texts(), QStringList{masked});
  }

  const QString texts[] = {
      DirectoryServerOptionsResponse(1, ResponseError(), directory()).toString(),
      SetDirectoryServerOptionsRequest(1, directory(), true).toString(),
      DirectoryServerOptionsChangedEvent(directory()).toString(),
      ServerPushNotificationOptionsResponse(1, ResponseError(), push()).toString(),
      SetServerPushNotificationOptionsRequest(1, push()).toString(),
      ServerPushNotificationOptionsChangedEvent(push()).toString(),
      SmtpServerOptionsResponse(1, ResponseError(), smtp()).toString(),
      SetSmtpServerOptionsRequest(1, smtp()).toString(),
      SmtpServerOptionsChangedEvent(smtp()).toString(),
  };
  for (const QString &text : texts) {
    EXPECT_FALSE(text.contains(kPassword)) << text.toStdString();
    EXPECT_FALSE(text.contains(kPrivateKey)) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("pl4nted"))) << text.toStdString();
  }
}

}  // namespace
