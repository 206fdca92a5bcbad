/*
 * Tests how the token manager obtains, renews, keeps and drops the APNs and FCM access tokens.
 * Each test scripts a local HTTPS stub with a list of replies, starts a manager on an engine with
 * its own database, and drives it by moving a fixed clock, changing the push options or ticking by
 * hand. A fetch runs asynchronously, so a test waits for the stub's request count and for the
 * fetchers to be gone before it looks at the tokens or the log.
 */
#include <gmock/gmock.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QSettings>

#include "FcmPushTokenFetcher.h"
#include "GreenTimer.h"
#include "LogCapture.h"
#include "PushEngineFixture.h"
#include "PushServiceSettings.h"
#include "UtcClock.h"
#include "impl/PushTokenManager.h"
#include "impl/PushTokensFetcher.h"
#include "support/HttpsStub.h"
#include "support/TestKeys.h"

namespace push_notification_sender_test {
namespace {

using push_notification_sender_impl::PushTokenManager;
using push_notification_sender_impl::PushTokensFetcher;
using push_test::HttpsStub;
using test_support::LogCapture;

constexpr qint64 kNowSeconds = 1800000000;
const QString kServicePath = QString::fromLatin1(PushTokensFetcher::kPath);

// The expiry is built in UTC from whole seconds, the unit of the replies' expiration_time, so that
// whole tokens can be compared with ==.
PushToken tokenAt(const char *accessToken, qint64 seconds) {
  return PushToken(accessToken, QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC));
}

// The first arg() call fills %1 and %2 together; the second then replaces both occurrences of %3,
// so the two tokens share one expiry.
QJsonObject serviceReply(const char *apns, const char *fcm, qint64 expirySeconds) {
  return HttpsStub::reply(200, QStringLiteral(R"({"tokens":{"apns":{"access_token":"%1",)"
                                              R"("expiration_time":%3},"fcm":{"access_token":)"
                                              R"("%2","expiration_time":%3}}})")
                                   .arg(apns, fcm)
                                   .arg(expirySeconds)
                                   .toUtf8());
}

class PushTokenManagerTest : public PushEngineTest {
 protected:
  // The manager was given a bare pointer to the engine, so it has to go before the base class
  // destroys the engine.
  void TearDown() override {
    m_manager.reset();
    PushEngineTest::TearDown();
  }

  // The stub serves the push-token service; the manager's tick is slow unless a test says so,
  // and tests tick it themselves.
  void startManager(HttpsStub &stub, qint64 intervalMillis = 3600000) {
    // Written before the manager exists, so that its very first request already goes to the stub.
    QSettings().setValue(PushServiceSettings::kPushTokenServiceEndpointKey, stub.baseUrl());
    m_manager = std::make_unique<PushTokenManager>(m_engine.get(), nullptr);
    m_manager->setServiceIntervalMillis(intervalMillis);
    // Long enough for a loaded machine to answer; the hanging rows wait it out.
    m_manager->setFetchTimeoutMillis(1000);
  }

  // A running fetch is recognised by its fetcher object, a child of the manager; the fetch counts
  // as ended once that object is gone.
  bool isFetching() const {
    return !m_manager->findChildren<PushTokensFetcher *>().isEmpty() ||
           !m_manager->findChildren<FcmPushTokenFetcher *>().isEmpty();
  }

  // Waits until the stub has seen `count` requests and every fetch has ended.
  bool settleAfter(HttpsStub &stub, qsizetype count) {
    // Waits for at least `count` requests but then demands exactly that many, so a surplus request
    // makes the call fail.
    return test_support::waitUntil(
               [&] { return stub.requestCount() >= count && !isFetching(); }, 60000) &&
           stub.requestCount() == count;
  }

  // One tick by hand; true when it started a fetch.
  bool tick() {
    // A fetch still running from before would also give true, so tests let earlier fetches end
    // first.
    m_manager->onServiceTimer();
    return isFetching();
  }

  CustomPushOptionsForAndroid serviceAccountFor(const HttpsStub &stub) {
    // Real line breaks become a backslash and an n, the form a PEM key has inside JSON text. The
    // token address leads to the stub's /token route.
    QString key = QString::fromLatin1(push_test::testKeys().rsaPkcs8);
    key.replace(QLatin1Char('\n'), QLatin1StringView("\\n"));
    return CustomPushOptionsForAndroid("project", "app", "api", "key-1", key, "pusher@project.test",
                                       stub.baseUrl() + QStringLiteral("/token"));
  }

  // The clock counts milliseconds while the token expiries are in seconds, hence the factor of
  // 1000.
  FixedUtcClock m_clock{kNowSeconds * 1000};
  push_test::SslDefaultsGuard m_sslDefaults;
  std::unique_ptr<PushTokenManager> m_manager;
};

TEST_F(PushTokenManagerTest, AsksTheServiceAtStartAndRenewsBelowTenMinutesLeft) {
  // Set to a known value because the request's query carries the application version, which is
  // checked below.
  QCoreApplication::setApplicationVersion(QStringLiteral("2.9.1.26081516"));
  HttpsStub stub({{kServicePath, QJsonArray{serviceReply("apns-1", "fcm-1", kNowSeconds + 601),
                                            serviceReply("apns-2", "fcm-2", kNowSeconds + 7200)}}});
  ASSERT_TRUE(stub.isRunning());
  stub.trustCa();
  LogCapture log;
  startManager(stub);
  // The first fetch has only been started here; its reply is handled during the wait that follows.
  EXPECT_TRUE(m_manager->pushTokens().isNull());
  ASSERT_TRUE(settleAfter(stub, 1));
  EXPECT_EQ(m_manager->pushTokens(),
            PushTokens(tokenAt("apns-1", kNowSeconds + 601), tokenAt("fcm-1", kNowSeconds + 601)));
  const push_test::StubRequest request = stub.requests().first();
  EXPECT_EQ(request.method, "GET");
  // The server id travels as hex text in the query, next to the version.
  EXPECT_EQ(request.query, QStringLiteral("morvek-version=2.9.1.26081516&server-id=") +
                               QString::fromLatin1(properties()->serverId().toHex()));
  EXPECT_TRUE(request.body.isEmpty());
  EXPECT_FALSE(request.headers.contains("content-type"));
  EXPECT_TRUE(log.contains(QtDebugMsg, "Push notifications ENABLED for Android and/or for IOS."));
  EXPECT_TRUE(log.contains(QtDebugMsg, "Push tokens received successfully from pushtoken server"));
  // The version belongs to the whole process, so it is cleared once the query has been checked.
  QCoreApplication::setApplicationVersion(QString());

  // From here the periodic tick is short; fetches may overlap, so only the outcome counts.
  m_manager->setServiceIntervalMillis(50);
  // 601 seconds are left at this point. The three clock positions give 601, 600 and 599 seconds,
  // which pins the limit: renewal starts strictly below 600.
  EXPECT_FALSE(tick());
  // 600 seconds left: still kept.
  m_clock.set(kNowSeconds * 1000 + 1000);
  EXPECT_FALSE(tick());
  // 599 seconds left: renewed by the periodic tick.
  m_clock.set(kNowSeconds * 1000 + 2000);
  ASSERT_TRUE(test_support::waitUntil([&] {
    return m_manager->pushTokens().apnsPushToken() == tokenAt("apns-2", kNowSeconds + 7200) &&
           !isFetching();
  }));
  // Several short ticks may each have started a fetch before the new tokens arrived, so the exact
  // count is open.
  EXPECT_GE(stub.requestCount(), 2);
  // The new tokens have 7198 seconds left, so a tick has nothing to renew.
  EXPECT_FALSE(tick());
}

TEST_F(PushTokenManagerTest, PushOptionChangesDropTheTokensAndFetchAtOnce) {
  properties()->setServerPushNotificationOptions(pushOptions(false, false));
  // Two fetches below both expect this one listed reply, so the stub has to give it again the
  // second time.
  HttpsStub stub({{kServicePath, QJsonArray{serviceReply("apns", "fcm", kNowSeconds + 7200)}}});
  ASSERT_TRUE(stub.isRunning());
  stub.trustCa();
  LogCapture log;
  startManager(stub);
  EXPECT_TRUE(log.contains(QtDebugMsg, "Push notifications DISABLED for both Android and IOS."));
  // Pushes off: one stopped timer, and no tick asks anything.
  const auto timers = m_manager->findChildren<GreenTimer *>();
  ASSERT_EQ(timers.size(), 1);
  EXPECT_FALSE(timers.first()->isActive());
  // A tick by hand bypasses the stopped timer, so this shows that the handler itself declines to
  // fetch while pushes are off.
  EXPECT_FALSE(tick());

  // No tick is made here and the interval is an hour, so the request can only come from the option
  // change.
  properties()->setServerPushNotificationOptions(pushOptions(true, true));
  ASSERT_TRUE(settleAfter(stub, 1));
  EXPECT_FALSE(m_manager->pushTokens().isNull());

  // Still on for Android: the tokens go at once and come back from a fresh fetch.
  properties()->setServerPushNotificationOptions(pushOptions(true, false));
  EXPECT_TRUE(m_manager->pushTokens().isNull());
  ASSERT_TRUE(settleAfter(stub, 2));
  EXPECT_EQ(m_manager->pushTokens().fcmPushToken(), tokenAt("fcm", kNowSeconds + 7200));

  properties()->setServerPushNotificationOptions(pushOptions(false, false));
  EXPECT_TRUE(m_manager->pushTokens().isNull());
  // The same timer object as at the start: it is stopped again, not replaced.
  EXPECT_FALSE(timers.first()->isActive());
  EXPECT_FALSE(tick());
  EXPECT_EQ(stub.requestCount(), 2);
}

// With custom Android options the FCM token comes from the service account's token address. The
// push-token service is asked only when iOS is on, and then only its APNs token is used: "svc-fcm"
// must not appear in the result. With Android alone the service gets no request and the APNs token
// stays null.
TEST_F(PushTokenManagerTest, CustomAndroidOptionsKeepTheLocallySignedFcmToken) {
  const struct {
    const char *label;
    bool ios;
    PushToken apns;
    QStringList paths;
  } rows[] = {
      {"Android only", false, PushToken(), {"/token"}},
      {"Android and iOS", true, tokenAt("svc-apns", kNowSeconds + 7200),
       {kServicePath, "/token"}},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.label);
    // Lives for one row, as does the stub whose CA the row trusts.
    push_test::SslDefaultsGuard sslDefaults;
    HttpsStub stub({{kServicePath, QJsonArray{serviceReply("svc-apns", "svc-fcm", kNowSeconds + 7200)}},
                    {"/token", QJsonArray{HttpsStub::reply(
                                   200, R"({"access_token":"local-fcm","expires_in":7200})")}}});
    ASSERT_TRUE(stub.isRunning());
    stub.trustCa();
    properties()->setServerPushNotificationOptions(
        pushOptions(true, row.ios, true, serviceAccountFor(stub)));
    startManager(stub);
    ASSERT_TRUE(settleAfter(stub, row.paths.size()));
    QStringList paths;
    for (const push_test::StubRequest &request : stub.requests()) {
      paths.append(request.path);
    }
    // The two requests may arrive in either order, so they are sorted; the expected lists are
    // already in sorted order.
    paths.sort();
    EXPECT_EQ(paths, row.paths);
    // The /token reply gives a lifetime, not a date: expires_in 7200 is added to the fixed clock's
    // time.
    EXPECT_EQ(m_manager->pushTokens(),
              PushTokens(row.apns, tokenAt("local-fcm", kNowSeconds + 7200)));
    // Destroyed while the row's stub still runs, and before the options change, so that no manager
    // reacts to that change or to the next row's.
    m_manager.reset();
    properties()->setServerPushNotificationOptions(pushOptions(false, false));
  }
}

// A reply that does not parse, or that reports an error, must not take away tokens that are
// still good; a reply that parses without tokens does replace them.
TEST_F(PushTokenManagerTest, UnusableRepliesKeepTheTokens) {
  // 500 seconds are left: few enough that a tick starts a fetch without moving the clock, yet the
  // tokens have not expired and are worth keeping.
  const PushTokens good(tokenAt("apns", kNowSeconds + 500), tokenAt("fcm", kNowSeconds + 500));
  HttpsStub stub({{kServicePath,
                   QJsonArray{serviceReply("apns", "fcm", kNowSeconds + 500),
                              HttpsStub::reply(200, "<html>busy</html>"),
                              HttpsStub::reply(200, R"({"server_error":{"code":2,"details":"busy"}})"),
                              HttpsStub::reply(200, "{}")}}});
  ASSERT_TRUE(stub.isRunning());
  stub.trustCa();
  startManager(stub);
  ASSERT_TRUE(settleAfter(stub, 1));
  ASSERT_EQ(m_manager->pushTokens(), good);

  {
    LogCapture log;
    ASSERT_TRUE(tick());
    ASSERT_TRUE(settleAfter(stub, 2));
    EXPECT_EQ(m_manager->pushTokens(), good);
    ASSERT_EQ(log.texts(QtCriticalMsg).size(), 1);
    EXPECT_TRUE(log.texts(QtCriticalMsg).first().startsWith("Invalid json "));
  }
  {
    LogCapture log;
    ASSERT_TRUE(tick());
    ASSERT_TRUE(settleAfter(stub, 3));
    EXPECT_EQ(m_manager->pushTokens(), good);
    // The warning carries the code and the details of the reply's server_error, with the details
    // in quotes.
    EXPECT_EQ(log.texts(QtWarningMsg),
              QStringList{"Push tokens not received, pushtoken server error: 2 \"busy\""});
  }
  ASSERT_TRUE(tick());
  ASSERT_TRUE(settleAfter(stub, 4));
  EXPECT_TRUE(m_manager->pushTokens().isNull());
}

// Ends the address at the path. The comparison is on the full text, so a query appended to it
// would not match.
QString unreachableWarning(const HttpsStub &stub) {
  return QStringLiteral("Can't access the pushtoken API at: \"%1/pushtoken/api/v1/push_tokens\". "
                        "Likely you need to open this address in the firewall. Push "
                        "notifications for mobile clients will not work until this issue is "
                        "resolved.")
      .arg(stub.baseUrl());
}

// Both failures leave the tokens alone but differ in the log. An HTTP 500 gives the warning about
// the unreachable service once; a request that hangs until the one-second fetch time-out ends
// without that warning.
TEST_F(PushTokenManagerTest, FailedRequestsKeepTheTokensAndLogTheAddressWithoutTheQuery) {
  const PushTokens good(tokenAt("apns", kNowSeconds + 500), tokenAt("fcm", kNowSeconds + 500));
  const struct {
    const char *label;
    QJsonObject failure;
    int warnings;
  } rows[] = {
      {"HTTP error", HttpsStub::reply(500, "{}"), 1},
      {"no answer", HttpsStub::hang(), 0},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.label);
    push_test::SslDefaultsGuard sslDefaults;
    HttpsStub stub(
        {{kServicePath, QJsonArray{serviceReply("apns", "fcm", kNowSeconds + 500), row.failure}}});
    ASSERT_TRUE(stub.isRunning());
    stub.trustCa();
    LogCapture log;
    startManager(stub);
    ASSERT_TRUE(settleAfter(stub, 1));
    ASSERT_TRUE(tick());
    ASSERT_TRUE(settleAfter(stub, 2));
    EXPECT_EQ(m_manager->pushTokens(), good);
    EXPECT_EQ(log.texts(QtWarningMsg).count(unreachableWarning(stub)), row.warnings);
    // Looks at the captured lines of every level, so the query must not slip into a debug line
    // either.
    for (const QString &text : log.texts()) {
      EXPECT_FALSE(text.contains("server-id")) << text.toStdString();
    }
    m_manager.reset();
  }
}

// Without the hook naming the stub's CA its certificate is not trusted: like any other failure.
TEST_F(PushTokenManagerTest, UntrustedCertificateYieldsNoToken) {
  HttpsStub stub({{kServicePath, QJsonArray{serviceReply("apns", "fcm", kNowSeconds + 7200)}}});
  ASSERT_TRUE(stub.isRunning());
  LogCapture log;
  startManager(stub);
  // The stub counts no request here, so there is no number to wait for; the warning marks the end
  // of the attempt.
  ASSERT_TRUE(test_support::waitUntil(
      [&] { return log.contains(QtWarningMsg, unreachableWarning(stub)) && !isFetching(); }));
  EXPECT_TRUE(m_manager->pushTokens().isNull());
  // The client breaks off in the TLS handshake, before any HTTP is sent, so the query with the
  // server id does not reach the peer.
  EXPECT_EQ(stub.requestCount(), 0);
}

}  // namespace
}  // namespace push_notification_sender_test
