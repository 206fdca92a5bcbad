#include <gmock/gmock.h>

#include <QDateTime>
#include <QPointer>
#include <QRegularExpression>
#include <QSettings>

#include "FcmPushTokenFetcher.h"
#include "LogCapture.h"
#include "PushServiceSettings.h"
#include "UtcClock.h"
#include "support/HttpsStub.h"
#include "support/TestKeys.h"

namespace {

using push_test::HttpsStub;
using test_support::LogCapture;

constexpr qint64 kNowSeconds = 1800000000;

PushToken tokenAt(const char *accessToken, qint64 seconds) {
  return PushToken(accessToken, QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC));
}

QByteArray fromBase64Url(const QByteArray &part) {
  return QByteArray::fromBase64(part, QByteArray::Base64UrlEncoding);
}

TEST(FcmPushTokenFetcherParseTest, ReadsAccessTokenAndLifetime) {
  FixedUtcClock clock(kNowSeconds * 1000 + 999);
  const struct {
    const char *label;
    const char *body;
    PushToken token;
    const char *errorPart;
  } rows[] = {
      {"number", R"({"access_token":"ya29.token","expires_in":3599,"token_type":"Bearer"})",
       tokenAt("ya29.token", kNowSeconds + 3599), nullptr},
      {"text", R"({"access_token":"ya29.token","expires_in":"3599"})",
       tokenAt("ya29.token", kNowSeconds + 3599), nullptr},
      {"no access token", R"({"expires_in":3599})", PushToken(), "access_token"},
      {"empty access token", R"({"access_token":"","expires_in":3599})", PushToken(),
       "access_token"},
      {"blank access token", R"({"access_token":"   ","expires_in":3599})", PushToken(),
       "access_token"},
      {"no lifetime", R"({"access_token":"ya29.token"})", PushToken(), "expires_in"},
      {"lifetime not a number", R"({"access_token":"ya29.token","expires_in":"soon"})",
       PushToken(), "Cannot parse "},
      {"not JSON", "<html>", PushToken(), "access_token"},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.label);
    LogCapture log;
    QString error;
    EXPECT_EQ(FcmPushTokenFetcher::parseResponse(row.body, &error), row.token);
    if (row.errorPart == nullptr) {
      EXPECT_TRUE(error.isEmpty());
      EXPECT_TRUE(log.isEmpty());
    } else {
      EXPECT_THAT(error.toStdString(), testing::HasSubstr(row.errorPart));
      EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{error});
    }
  }
}

class FcmPushTokenFetcherTest : public testing::Test {
 protected:
  void SetUp() override {
    QSettings().setValue(PushServiceSettings::kOauthScopeHostKey, QStringLiteral("scopes.test"));
  }
  void TearDown() override { QSettings().remove(PushServiceSettings::kOauthScopeHostKey); }

  static FcmServiceAccount accountFor(const QUrl &tokenUri, const QString &privateKey) {
    return FcmServiceAccount(QStringLiteral("project"), QStringLiteral("key-1"), privateKey,
                             QStringLiteral("pusher@project.test"), tokenUri);
  }

  struct Outcome {
    int doneCount = 0;
    PushToken token;
    QString error;
  };

  // Runs one fetch to its end and the fetcher's deletion.
  static Outcome fetch(const FcmServiceAccount &account, qint64 timeoutMillis = 1500) {
    Outcome outcome;
    QPointer<FcmPushTokenFetcher> fetcher = new FcmPushTokenFetcher(account, nullptr);
    fetcher->setTimeoutMillis(timeoutMillis);
    QObject::connect(fetcher, &FcmPushTokenFetcher::done,
                     [&outcome](const PushToken &token, const QString &error) {
                       ++outcome.doneCount;
                       outcome.token = token;
                       outcome.error = error;
                     });
    fetcher->start();
    EXPECT_TRUE(test_support::waitUntil([&] { return fetcher.isNull(); }));
    return outcome;
  }

  push_test::SslDefaultsGuard m_sslDefaults;
};

TEST_F(FcmPushTokenFetcherTest, ExchangesASignedJwtBearerGrantForTheToken) {
  FixedUtcClock clock(kNowSeconds * 1000);
  HttpsStub stub({{"/token", QJsonArray{HttpsStub::reply(
                                 200, R"({"access_token":"local-fcm","expires_in":3599})")}}});
  ASSERT_TRUE(stub.isRunning());
  stub.trustCa();
  const QUrl tokenUri(stub.baseUrl() + QStringLiteral("/token"));
  // A key pasted from a service-account file keeps its line breaks as backslash and n.
  QString escapedKey = QString::fromLatin1(push_test::testKeys().rsaPkcs8);
  escapedKey.replace(QLatin1Char('\n'), QLatin1StringView("\\n"));
  ASSERT_FALSE(escapedKey.contains(QLatin1Char('\n')));

  const Outcome outcome = fetch(accountFor(tokenUri, escapedKey));
  EXPECT_EQ(outcome.doneCount, 1);
  EXPECT_EQ(outcome.token, tokenAt("local-fcm", kNowSeconds + 3599));
  EXPECT_TRUE(outcome.error.isEmpty()) << outcome.error.toStdString();

  ASSERT_EQ(stub.requestCount(), 1);
  const push_test::StubRequest request = stub.requests().first();
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.path, "/token");
  EXPECT_EQ(request.headers.value("content-type").toString(), "application/x-www-form-urlencoded");
  const QRegularExpressionMatch match =
      QRegularExpression(QStringLiteral("^assertion=([A-Za-z0-9_-]+)\\.([A-Za-z0-9_-]+)\\.([A-Za-z0-9_-]+)"
                                        "&grant_type=urn%3Aietf%3Aparams%3Aoauth%3Agrant-type%3Ajwt-bearer$"))
          .match(QString::fromLatin1(request.body));
  ASSERT_TRUE(match.hasMatch()) << request.body.toStdString();
  EXPECT_EQ(fromBase64Url(match.captured(1).toLatin1()),
            R"({"alg":"RS256","kid":"key-1","typ":"JWT"})");
  const QString scopes = QStringLiteral(
      "https://scopes.test/auth/cloud-platform https://scopes.test/auth/datastore "
      "https://scopes.test/auth/devstorage.read_write https://scopes.test/auth/firebase "
      "https://scopes.test/auth/identitytoolkit https://scopes.test/auth/userinfo.email");
  EXPECT_EQ(QString::fromUtf8(fromBase64Url(match.captured(2).toLatin1())),
            QStringLiteral(R"({"aud":"%1","exp":1800003600,"iat":1800000000,)"
                           R"("iss":"pusher@project.test","scope":"%2"})")
                .arg(tokenUri.toString(), scopes));

  // An independent verifier accepts the signature with the public key.
  const QString assertion = match.captured(1) + QLatin1Char('.') + match.captured(2) +
                            QLatin1Char('.') + match.captured(3);
  const QByteArray verified = push_test::runTool(
      QStringLiteral("/usr/bin/python3"),
      {QStringLiteral("-c"),
       QStringLiteral("import jwt, sys\n"
                      "claims = jwt.decode(sys.argv[1], sys.argv[2], algorithms=['RS256'],\n"
                      "    audience=sys.argv[3], options={'verify_exp': False, 'verify_iat': False})\n"
                      "print(claims['iss'])"),
       assertion, QString::fromLatin1(push_test::testKeys().rsaPublic), tokenUri.toString()});
  EXPECT_EQ(verified, "pusher@project.test\n");
}

TEST_F(FcmPushTokenFetcherTest, EveryFailureGivesTheNullTokenAndItsText) {
  const struct {
    const char *label;
    QJsonObject reply;
    bool isTrusted;
    const char *errorPart;
  } rows[] = {
      {"no answer", HttpsStub::hang(), true, "Timeout"},
      {"HTTP error", HttpsStub::reply(400, R"({"error":"invalid_grant"})"), true, ""},
      {"untrusted certificate", HttpsStub::reply(200, R"({"access_token":"t","expires_in":1})"),
       false, ""},
      {"reply without token", HttpsStub::reply(200, R"({"expires_in":3599})"), true,
       "access_token"},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.label);
    push_test::SslDefaultsGuard sslDefaults;
    HttpsStub stub({{"/token", QJsonArray{row.reply}}});
    ASSERT_TRUE(stub.isRunning());
    if (row.isTrusted) {
      stub.trustCa();
    }
    LogCapture log;
    const Outcome outcome =
        fetch(accountFor(QUrl(stub.baseUrl() + QStringLiteral("/token")),
                         QString::fromLatin1(push_test::testKeys().rsaPkcs8)),
              300);
    EXPECT_EQ(outcome.doneCount, 1);
    EXPECT_TRUE(outcome.token.isNull());
    EXPECT_FALSE(outcome.error.isEmpty());
    EXPECT_THAT(outcome.error.toStdString(), testing::HasSubstr(row.errorPart));
    EXPECT_TRUE(log.texts(QtCriticalMsg).contains(outcome.error));
  }
}

TEST_F(FcmPushTokenFetcherTest, KeyThatDoesNotLoadStillSendsTheRequest) {
  HttpsStub stub({{"/token", QJsonArray{HttpsStub::reply(400, "{}")}}});
  ASSERT_TRUE(stub.isRunning());
  stub.trustCa();
  LogCapture log;
  const Outcome outcome =
      fetch(accountFor(QUrl(stub.baseUrl() + QStringLiteral("/token")), "no key here"));
  EXPECT_TRUE(outcome.token.isNull());
  ASSERT_EQ(stub.requestCount(), 1);
  EXPECT_EQ(stub.requests().first().body,
            "assertion=&grant_type=urn%3Aietf%3Aparams%3Aoauth%3Agrant-type%3Ajwt-bearer");
  const QStringList criticals = log.texts(QtCriticalMsg);
  ASSERT_FALSE(criticals.isEmpty());
  EXPECT_TRUE(criticals.first().startsWith("PEM_read_bio_PrivateKey failed.\n  "));
  const QStringList warnings = log.texts(QtWarningMsg);
  EXPECT_TRUE(!warnings.isEmpty() && warnings.first().startsWith("Can't init sign context.\n  "))
      << warnings.join('|').toStdString();
}

}  // namespace
