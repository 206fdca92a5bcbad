/*
 * Covers the messages that set a push encryption key, push options and a device token, and those
 * that deliver the Firebase options. Round trips establish the accepted bodies, and hand-built
 * argument lists then show which departures are rejected, ignored or replaced by defaults. The
 * last test provokes rejections with the key in the body, to make sure that neither the log nor
 * the request's text reveals it. The constants below are shared by all these tests.
 */
#include <gmock/gmock.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "../user_to_room_relation/MessageBodyChecks.h"
#include "FirebaseOptions.h"
#include "LogCapture.h"
#include "UserPushNotificationOptions.h"
#include "push_notifications/FirebaseOptionsChangedEvent.h"
#include "push_notifications/FirebaseOptionsRequest.h"
#include "push_notifications/FirebaseOptionsResponse.h"
#include "push_notifications/SetClientDeviceTokenRequest.h"
#include "push_notifications/SetPushNotificationEncryptionKeyRequest.h"
#include "push_notifications/SetUserPushNotificationOptionsRequest.h"

namespace {

using namespace client_server_protocol;
using message_body_checks::argsOf;
using message_body_checks::expectMalformed;
using message_body_checks::expectReadsAs;
using message_body_checks::expectRefusalIs;
using message_body_checks::Form;
using test_support::LogCapture;

// 32 bytes, some of them negative as signed chars, so an unmasked log would show them.
const QByteArray kKey = QByteArray::fromHex(
    "f00dfacec0ffee00112233445566778899aabbccddeeff0102030405060708ff");
const QString kToken = QStringLiteral("fcm:APA91bH-device-token");
const FirebaseOptions kFirebase(QStringLiteral("morvek-push"), QStringLiteral("1:234:android:56"),
                                QStringLiteral("AIzaSyPlantedApiKey"));
// The set {3} differs from the default {2,3,5,6,7}, so a reader that quietly fell back to the
// defaults would fail the round trip.
const UserPushNotificationOptions kOnlyAway(true, FlatSet<qint8>(QList<qint8>{3}));
// An error built from a text alone has code 1, as its text form further down shows, while a
// default-constructed error has code 0.
const ResponseError kError(QStringLiteral("Not allowed"));
// Spelled out rather than taken from toString, so that a change to the default options fails a
// test.
const char kDefaultOptions[] =
    "UserPushNotificationOptions[m_isPushNotificationsEnabled=true, "
    "m_presenceStatusesWithPushEnabled={2,3,5,6,7}]";

TEST(PushSettingsMessagesTest, EveryClassRoundTripsAndClones) {
  // The message supplies both the body and the expected result, so the item layout is not checked
  // here. Bodies built by hand in the next test do that.
  const auto canonical = [](const auto &message) {
    expectReadsAs(message.toArgs(), message, Form::Canonical);
  };
  canonical(SetPushNotificationEncryptionKeyRequest(1, kKey));
  // An empty key is a valid value and does not make the request null.
  canonical(SetPushNotificationEncryptionKeyRequest(1, QByteArray()));
  canonical(SetPushNotificationEncryptionKeyResponse(2, kError));
  canonical(SetPushNotificationEncryptionKeyResponse(2, ResponseError()));
  canonical(SetUserPushNotificationOptionsRequest(3, kOnlyAway));
  canonical(SetUserPushNotificationOptionsRequest(
      3, UserPushNotificationOptions(false, FlatSet<qint8>())));
  canonical(SetUserPushNotificationOptionsResponse(4, kError));
  canonical(SetClientDeviceTokenRequest(5, kToken));
  canonical(SetClientDeviceTokenResponse(6, kError));
  canonical(FirebaseOptionsRequest(7));
  canonical(FirebaseOptionsResponse(8, kFirebase));
  // Default options are still written as three texts, all of them empty, and must be read back as
  // such.
  canonical(FirebaseOptionsResponse(8, FirebaseOptions()));
  canonical(FirebaseOptionsChangedEvent(kFirebase));

  // A refused key is answered by its own response; the other set requests have none.
  expectRefusalIs(SetPushNotificationEncryptionKeyRequest(9, kKey),
                  SetPushNotificationEncryptionKeyResponse(9, kError));
  EXPECT_TRUE(NetworkMessage::createErrorResponse(SetClientDeviceTokenRequest(9, kToken), kError)
                  .isNull());
  EXPECT_TRUE(
      NetworkMessage::createErrorResponse(SetUserPushNotificationOptionsRequest(9, kOnlyAway), kError)
          .isNull());
  // The constructor takes no error, so the response reports the default one.
  EXPECT_EQ(FirebaseOptionsResponse(8, kFirebase).error(), ResponseError());
}

TEST(PushSettingsMessagesTest, ShapesTheReadersInsistOn) {
  // The Firebase options are three inline texts, not one payload.
  expectReadsAs(argsOf(qint32(8), kFirebase.projectId(), kFirebase.applicationId(),
                       kFirebase.apiKey()),
                FirebaseOptionsResponse(8, kFirebase), Form::Canonical);
  // The fourth text is ignored. The form is Normalised because the event writes back three items,
  // not the four it was given.
  expectReadsAs(argsOf(kFirebase.projectId(), kFirebase.applicationId(), kFirebase.apiKey(),
                       QStringLiteral("more")),
                FirebaseOptionsChangedEvent(kFirebase), Form::Normalised);
  // No error item after the request id.
  expectMalformed<FirebaseOptionsResponse>(argsOf(qint32(8), QByteArray(), kFirebase.projectId(),
                                                  kFirebase.applicationId(), kFirebase.apiKey()));
  // All three texts are required, and here the last one is absent.
  expectMalformed<FirebaseOptionsResponse>(
      argsOf(qint32(8), kFirebase.projectId(), kFirebase.applicationId()));
  // The printable form of the options in a single text is not accepted in place of the three
  // items.
  expectMalformed<FirebaseOptionsResponse>(argsOf(qint32(8), kFirebase.toString()));
  expectMalformed<FirebaseOptionsChangedEvent>(
      argsOf(kFirebase.projectId(), kFirebase.applicationId()));
  expectMalformed<FirebaseOptionsChangedEvent>(argsOf(kFirebase.toString().toUtf8()));
  // The null event still gives usable default options to a caller that does not check for null.
  EXPECT_EQ(FirebaseOptionsChangedEvent().firebaseOptions(), FirebaseOptions());

  // The request id has to be a 32-bit item; the same number as a qint64 is rejected.
  expectMalformed<FirebaseOptionsRequest>(argsOf(qint64(7)));
  // The token must be a text item. Its UTF-8 bytes as a byte array are refused, although they hold
  // the same characters.
  expectMalformed<SetClientDeviceTokenRequest>(argsOf(qint32(5), kToken.toUtf8()));
  expectMalformed<SetClientDeviceTokenRequest>(argsOf(qint32(5)));
  // Leaving the options out is malformed, and so is a text in their place. An empty byte array is
  // different: the next test reads it as the defaults.
  expectMalformed<SetUserPushNotificationOptionsRequest>(argsOf(qint32(3)));
  expectMalformed<SetUserPushNotificationOptionsRequest>(argsOf(qint32(3), QString()));
  // A response needs its error item even when there is no error to report.
  expectMalformed<SetClientDeviceTokenResponse>(argsOf(qint32(6)));
  expectMalformed<SetUserPushNotificationOptionsResponse>(argsOf(qint32(4), QString()));

  // Any key length is taken as it is.
  expectReadsAs(argsOf(qint32(1), QByteArray(3, 'k')),
                SetPushNotificationEncryptionKeyRequest(1, QByteArray(3, 'k')), Form::Canonical);
}

// When the options item has the right type but its content cannot be read, the request survives
// with default options instead of becoming null.
TEST(PushSettingsMessagesTest, UnreadableOptionsGiveTheDefaults) {
  const struct {
    const char *what;
    QByteArray bytes;
    QStringList log;  // the options reader's own line, if any
  } rows[] = {
      {"empty", QByteArray(), {}},
      // An item that claims 100 bytes and holds none.
      {"damaged", QByteArray::fromHex("1864000000"), {"Cannot create ArgList from QByteArray"}},
      {"other items", argsOf(qint32(1)).toByteArray(), {"Cannot read bool by index 0"}},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.what);
    // A new capture for each row keeps the lines of one row out of the next.
    LogCapture capture;
    const auto read = SetUserPushNotificationOptionsRequest::fromArgs(argsOf(qint32(3), row.bytes));
    EXPECT_FALSE(read.isNull());
    // The request id comes from outside the damaged item and must be kept, so that the request can
    // still be answered.
    EXPECT_EQ(read.requestId(), 3);
    EXPECT_EQ(read.userPushNotificationOptions(), UserPushNotificationOptions());
    EXPECT_EQ(read.userPushNotificationOptions().toString(), QLatin1String(kDefaultOptions));
    // The list must match exactly, which also shows that no "Wrong args" line is added for these
    // bodies.
    EXPECT_EQ(capture.texts(QtCriticalMsg), row.log);
  }
  EXPECT_EQ(SetUserPushNotificationOptionsRequest().userPushNotificationOptions(),
            UserPushNotificationOptions());
}

TEST(PushSettingsMessagesTest, TextForms) {
  const QString firebase = QStringLiteral(
      "FirebaseOptions[m_projectId=morvek-push, m_applicationId=1:234:android:56, "
      "m_apiKey=AIzaSyPlantedApiKey]");
  // The request id 3 is part of this text, so the rows that use it must build their message with
  // 3.
  const QString noError =
      QStringLiteral("m_requestId=3, m_error=ResponseError[m_errorCode=0, m_errorText=]");
  // Rows are joined with the + of QString, which needs a QString on one side. That is why the row
  // with kDefaultOptions, a plain char array, starts from a QStringLiteral. The request that sets
  // the key prints only its size, 32.
  const struct {
    QString actual;
    QString expected;
  } rows[] = {
      {SetPushNotificationEncryptionKeyRequest(3, kKey).toString(),
       "SetPushNotificationEncryptionKeyRequest[requestId()=3, m_encryptionKey.size()=32]"},
      {SetPushNotificationEncryptionKeyRequest().toString(),
       "SetPushNotificationEncryptionKeyRequest[Null]"},
      {SetPushNotificationEncryptionKeyResponse(3, ResponseError()).toString(),
       "SetPushNotificationEncryptionKeyResponse[" + noError + "]"},
      {SetUserPushNotificationOptionsRequest(3, kOnlyAway).toString(),
       "SetUserPushNotificationOptionsRequest[requestId()=3, m_userPushNotificationOptions="
       "UserPushNotificationOptions[m_isPushNotificationsEnabled=true, "
       "m_presenceStatusesWithPushEnabled={3}]]"},
      // No null mark: the null request prints its defaults.
      {SetUserPushNotificationOptionsRequest().toString(),
       QStringLiteral("SetUserPushNotificationOptionsRequest[requestId()=0, "
                      "m_userPushNotificationOptions=") +
           kDefaultOptions + "]"},
      {SetUserPushNotificationOptionsResponse().toString(),
       "SetUserPushNotificationOptionsResponse[Null]"},
      {SetClientDeviceTokenRequest(3, kToken).toString(),
       "SetClientDeviceTokenRequest[requestId()=3, m_clientDeviceToken=fcm:APA91bH-device-token]"},
      {SetClientDeviceTokenRequest().toString(), "SetClientDeviceTokenRequest[Null]"},
      {SetClientDeviceTokenResponse(3, kError).toString(),
       "SetClientDeviceTokenResponse[m_requestId=3, m_error=ResponseError[m_errorCode=1, "
       "m_errorText=Not allowed]]"},
      {FirebaseOptionsRequest(3).toString(), "FirebaseOptionsRequest[requestId()=3]"},
      {FirebaseOptionsRequest().toString(), "FirebaseOptionsRequest[Null]"},
      {FirebaseOptionsResponse(3, kFirebase).toString(),
       "FirebaseOptionsResponse[" + noError + ", m_firebaseOptions=" + firebase + "]"},
      {FirebaseOptionsResponse().toString(),
       "FirebaseOptionsResponse[Null, m_firebaseOptions=FirebaseOptions[m_projectId=, "
       "m_applicationId=, m_apiKey=]]"},
      {FirebaseOptionsChangedEvent(kFirebase).toString(),
       "FirebaseOptionsChangedEvent[m_firebaseOptions=" + firebase + "]"},
      {FirebaseOptionsChangedEvent().toString(), "FirebaseOptionsChangedEvent[Null]"},
  };
  for (const auto &row : rows) {
    EXPECT_EQ(row.actual, row.expected);
  }
}

// Each body is rejected for its own reason: no request id, an id of the wrong width, or the key
// sent as hex text. A rejected body is logged, so the key must appear there as a length only: 32
// for the bytes, 64 for the hex digits.
TEST(PushSettingsMessagesTest, KeyStaysOutOfLogsAndTexts) {
  const struct {
    ArgList args;
    const char *line;
  } rows[] = {
      {argsOf(kKey), "Wrong args: \"ArgList[ByteArray(32)]\""},
      {argsOf(qint64(5), kKey), "Wrong args: \"ArgList[Int64:5, ByteArray(32)]\""},
      {argsOf(qint32(5), QString::fromLatin1(kKey.toHex())),
       "Wrong args: \"ArgList[Int32:5, String(64)]\""},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.line);
    LogCapture capture;
    EXPECT_TRUE(SetPushNotificationEncryptionKeyRequest::fromArgs(row.args).isNull());
    // No level is given, so lines of every level count, and the masked one must be the only one.
    EXPECT_EQ(capture.texts(), QStringList{QString::fromLatin1(row.line)});
  }
  const QString text = SetPushNotificationEncryptionKeyRequest(5, kKey).toString();
  // The request's own text is searched for the full hex form of the key.
  EXPECT_FALSE(text.contains(QString::fromLatin1(kKey.toHex()))) << text.toStdString();
  // The key begins with these digits, so this also catches a text that prints only its first
  // bytes.
  EXPECT_FALSE(text.contains(QStringLiteral("f00d"))) << text.toStdString();
}

}  // namespace
