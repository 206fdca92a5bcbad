#include <gmock/gmock.h>

#include <QRegularExpression>
#include <QSet>

#include "LogCapture.h"
#include "PushDeliveryFixture.h"

namespace push_notification_sender_test {
namespace {

using push_test::HttpsStub;
using push_test::StubRequest;
using test_support::LogCapture;

// Longer than 6 characters, so that a log line with it whole can be told from one with it cut.
const QString kDeviceToken = QStringLiteral("0123456789abcdef");

PushNotificationTarget targetWithToken(ClientType clientType, const QString &deviceToken) {
  return PushNotificationTarget(kServerId, 7, clientType, deviceToken, QStringLiteral("voip"), true,
                                QByteArray());
}

QString tokenOf(const StubRequest &request) {
  return jsonOf(request.body)
      .value(QStringLiteral("message"))
      .toObject()
      .value(QStringLiteral("token"))
      .toString();
}

class PushRequestPosterTest : public PushDeliveryTest {
 protected:
  void expectEachPushOnceFromAPeerThatCloses(HttpsStub::Protocol protocol, ClientType clientType);

  // The poster's own lines; Qt's HTTP/2 layer has warnings of its own.
  static QStringList failuresIn(const LogCapture &log) {
    return log.texts(QtWarningMsg).filter(QRegularExpression("^Cannot send push notification: "));
  }

  static QStringList tokensOf(const QList<StubRequest> &requests) {
    QStringList tokens;
    for (const StubRequest &request : requests) {
      const QString path = request.path;
      tokens.append(path.startsWith("/3/device/")
                        ? path.mid(10)
                        : tokenOf(request));
    }
    tokens.sort();
    return tokens;
  }
};

// A peer that closes without answering may have delivered the push: it must not get it again on
// a new connection, as six requests in flight at once did.
void PushRequestPosterTest::expectEachPushOnceFromAPeerThatCloses(HttpsStub::Protocol protocol,
                                                                 ClientType clientType) {
  QJsonObject routes{{kServicePath, QJsonArray{tokensReply()}},
                     {kFcmPath, QJsonArray{HttpsStub::drop()}}};
  QStringList tokens;
  for (int i = 0; i < 6; ++i) {
    tokens.append(QStringLiteral("token-%1").arg(i));
    routes.insert("/3/device/" + tokens.last(), QJsonArray{HttpsStub::drop()});
  }
  HttpsStub stub(routes, protocol);
  ASSERT_TRUE(startWith(stub));
  LogCapture log;
  for (const QString &token : tokens) {
    m_sender->sendTestPush(targetWithToken(clientType, token));
  }
  ASSERT_TRUE(test_support::waitUntil(
      [&] { return failuresIn(log).size() == 6 && !isPosting(); }, 60000));
  QList<StubRequest> pushes = stub.requests();
  pushes.removeFirst();
  const QStringList seen = tokensOf(pushes);
  if (protocol == HttpsStub::Protocol::Http1) {
    EXPECT_EQ(seen.join(' ').toStdString(), tokens.join(' ').toStdString());
  } else {
    // The streams share one connection; the stub reads the first and drops them all.
    EXPECT_FALSE(seen.isEmpty());
    EXPECT_EQ(QSet<QString>(seen.begin(), seen.end()).size(), seen.size())
        << seen.join(' ').toStdString();
  }
}

TEST_F(PushRequestPosterTest, AnFcmPeerThatClosesWithoutAnsweringSeesEachPushOnce) {
  expectEachPushOnceFromAPeerThatCloses(HttpsStub::Protocol::Http1, ClientType::Android);
}

TEST_F(PushRequestPosterTest, AnApnsPeerThatClosesWithoutAnsweringSeesEachPushOnce) {
  expectEachPushOnceFromAPeerThatCloses(HttpsStub::Protocol::Http2Only, ClientType::iOS);
}

// Six hung requests used to hold every connection to the host for good.
TEST_F(PushRequestPosterTest, AfterAHungPeerTheNextPushGoesOutOnceTheTimeOutHasPassed) {
  QJsonArray fcmReplies;
  for (int i = 0; i < 6; ++i) {
    fcmReplies.append(HttpsStub::hang());
  }
  fcmReplies.append(HttpsStub::reply(200, "{}"));
  HttpsStub stub({{kServicePath, QJsonArray{tokensReply()}}, {kFcmPath, fcmReplies}});
  ASSERT_TRUE(startWith(stub));
  // Long enough for six TLS handshakes on a busy machine, since the time-out counts them too.
  m_sender->pushRequestPoster()->setTransferTimeoutMillis(3000);
  LogCapture log;
  for (int i = 0; i < 6; ++i) {
    m_sender->sendTestPush(targetWithToken(ClientType::Android, QStringLiteral("hung-%1").arg(i)));
  }
  ASSERT_EQ(settle(stub, kFcmPath, 6).size(), 6);
  EXPECT_EQ(log.texts(QtWarningMsg),
            QStringList(6, R"(Cannot send push notification: "No answer within 3000 ms" ; "")"));

  log.clear();
  m_sender->sendTestPush(targetWithToken(ClientType::Android, QStringLiteral("next")));
  const QList<StubRequest> requests = settle(stub, kFcmPath, 7);
  ASSERT_EQ(requests.size(), 7);
  EXPECT_EQ(tokenOf(requests.last()), "next");
  EXPECT_TRUE(log.texts(QtWarningMsg).isEmpty()) << log.texts().join('\n').toStdString();
}

TEST_F(PushRequestPosterTest, LogLinesShowOnlyTheStartOfADeviceToken) {
  HttpsStub stub({{kServicePath, QJsonArray{tokensReply()}},
                  {"/3/device/" + kDeviceToken,
                   QJsonArray{HttpsStub::reply(400, R"({"reason":"BadDeviceToken"})"),
                              HttpsStub::drop()}}},
                 HttpsStub::Protocol::Http2Only);
  ASSERT_TRUE(startWith(stub));
  LogCapture log;
  for (int i = 0; i < 2; ++i) {
    m_sender->sendTestPush(targetWithToken(ClientType::iOS, kDeviceToken));
    ASSERT_TRUE(test_support::waitUntil(
        [&] { return stub.requestCount() == 2 + i && !isPosting(); }, 60000));
  }
  const QStringList warnings = failuresIn(log);
  // The second, of the dropped connection, has whatever text Qt gives it.
  ASSERT_EQ(warnings.size(), 2) << log.texts().join('\n').toStdString();
  EXPECT_EQ(warnings.first(),
            QStringLiteral("Cannot send push notification: \"Error transferring "
                           "%1/3/device/012345... - server replied: \" ; "
                           "\"{\\\"reason\\\":\\\"BadDeviceToken\\\"}\"")
                .arg(stub.baseUrl()));
  EXPECT_FALSE(log.texts().join('\n').contains(kDeviceToken)) << warnings.join('\n').toStdString();

  const struct {
    const char *text;
    const char *shown;
  } rows[] = {
      {"https://h/3/device/0123456789 - x", "https://h/3/device/012345... - x"},
      {"a /device/abc and /device/%2F%2Fxyzxyz?q", "a /device/abc... and /device/%2F%2F...?q"},
      {"no token here", "no token here"},
  };
  using push_notification_sender_impl::PushRequestPoster;
  for (const auto &row : rows) {
    EXPECT_EQ(PushRequestPoster::withoutDeviceTokens(row.text).toStdString(), row.shown);
  }
}

}  // namespace
}  // namespace push_notification_sender_test
