/*
 * Follows a session from its defaults through changes of state to its end, which comes from the
 * last connection closing, from expiry or from a plain delete. The changes are observed as signals
 * of the pool: PoolSignalRecorder notes those about one session, so that a test can compare their
 * exact order and number. Long timers are fired by hand instead of being waited for. Deletions may
 * only be posted, so tests run the deferred deletes before they judge whether a session is gone,
 * which a QPointer then tells them.
 */
#include <gmock/gmock.h>

#include <QCoreApplication>
#include <QPointer>
#include <QStringList>

#include "GreenTimer.h"
#include "LogCapture.h"
#include "MorvekServerFixture.h"
#include "PingTimeSeries.h"
#include "RemoteControlAccessKeeper.h"
#include "ServerPropertyEngine.h"
#include "SvcVideoQualityManager.h"
#include "UdpCryptKeyChangedEvent.h"
#include "UserSessionExpirer.h"

using client_server_protocol::NetworkMessageType;
using client_server_protocol::UdpCryptKeyChangedEvent;
using morvek_server_core_test::MorvekServerFixture;
using test_support::LogCapture;
using test_support::NativeTestClient;
using test_support::waitUntil;

namespace {

// The keys of the UdpCryptKeyChangedEvents the client has received, in order.
QList<QByteArray> udpKeysReceivedBy(const NativeTestClient &client) {
  QList<QByteArray> keys;
  for (const auto &message : client.receivedMessages()) {
    // The type is checked before the cast below, which is valid only for this kind of message.
    if (!message.isNull() && message->type() == NetworkMessageType::UdpCryptKeyChangedEvent) {
      keys.append(static_cast<const UdpCryptKeyChangedEvent &>(*message).udpCryptKey());
    }
  }
  return keys;
}

// Names of the pool's signals about one session, in the order they came.
class PoolSignalRecorder {
 public:
  // One helper serves all these signals because each carries just the session. A signal not listed
  // here goes unnoticed, even by the tests that compare the complete list of names.
  PoolSignalRecorder(UserSessionPool *pool, UserSession *session) {
    record(pool, &UserSessionPool::userSessionIdleStateChanged, "idleState", session);
    record(pool, &UserSessionPool::userSessionUserIntercomSummaryChanged, "intercomSummary",
           session);
    record(pool, &UserSessionPool::userSessionDiagnosticSettingsChanged, "diagnosticSettings",
           session);
    record(pool, &UserSessionPool::userSessionUdpCryptKeyChanged, "udpCryptKey", session);
    record(pool, &UserSessionPool::userSessionClientDeviceTokenChanged, "clientDeviceToken",
           session);
    record(pool, &UserSessionPool::userSessionVoIpDeviceTokenChanged, "voIpDeviceToken", session);
    record(pool, &UserSessionPool::userSessionPushNotificationEncryptionKeyChanged,
           "pushNotificationEncryptionKey", session);
    record(pool, &UserSessionPool::userPushNotificationOptionsChanged,
           "pushNotificationOptions", session);
    record(pool, &UserSessionPool::lastConnectionForUserSessionIsAboutToBeDestroyed,
           "lastConnection", session);
    record(pool, &UserSessionPool::userSessionIsAboutToBeDestroyed, "isAboutToBeDestroyed",
           session);
  }

  QStringList names;

 private:
  // Context of all the connections. It is declared after `names` and so destroyed before it, which
  // cuts the connections while the list still exists; a session that ends later can't call into a
  // dead recorder.
  QObject m_context;
  void record(UserSessionPool *pool, void (UserSessionPool::*signal)(UserSession *),
              const QString &name, UserSession *session) {
    // The captured session pointer is only compared, never dereferenced, so the recorder may
    // outlive the session. The comparison keeps out signals about other sessions of the same pool.
    QObject::connect(pool, signal, &m_context, [this, name, session](UserSession *about) {
      if (about == session) {
        names.append(name);
      }
    });
  }
};

// A summary with a room in it, unlike the empty one a session starts with, so that a reset to the
// start value shows both as a signal and in the getter.
UserIntercomSummary busySummary(qint64 userId) {
  return UserIntercomSummary(userId, FlatSet<qint64>(QList<qint64>{10}),
                             FlatSet<qint64>(QList<qint64>{10}), {}, {});
}

// Runs the deletions that deleteLater calls made outside any event handler have asked for.
void runDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Adds nothing to the base fixture: each test makes the users, sessions and connections it needs.
// Several tests create sessions for user 7 without adding the user, which the pool accepts.
class UserSessionTest : public MorvekServerFixture {};

TEST_F(UserSessionTest, SettersAnnounceChangesThroughThePool) {
  addUser(7);
  UserSession *session = createUserSession(7);
  // The first UDP key is not part of what this test looks at.
  ASSERT_TRUE(waitUntil([&] { return !session->udpCryptKey().isEmpty(); }));
  PoolSignalRecorder recorder(userSessionPool(), session);

  // The null value and all echoes off differ only by the null flag.
  session->setUserSessionDiagnosticSettings(UserSessionDiagnosticSettings(false, false, false));
  // The second round sets the same values again. Setters that compare with the old value stay
  // silent then, so their signals come from the first round only.
  for (int i = 0; i < 2; ++i) {
    session->setIdleState(true);
    session->setUserIntercomSummary(busySummary(7));
    session->setUserSessionDiagnosticSettings(UserSessionDiagnosticSettings(true, false, false));
    session->setClientDeviceToken(QStringLiteral("token"));
    session->setVoIpDeviceToken(QStringLiteral("voip"));
    session->setPushNotificationEncryptionKey("key");
    // The exception: this setter announces every call, even though the default options equal the
    // value the session started with. It therefore signals in both rounds.
    session->setUserPushNotificationOptions(UserPushNotificationOptions());
  }
  // The new key is the beginning of the old one, and this must still count as a change.
  session->setPushNotificationEncryptionKey("ke");

  // Ten names: one from the call before the loop, seven from the first round, one from the second
  // (the options) and one from the shortened key.
  EXPECT_EQ(recorder.names,
            QStringList({"diagnosticSettings", "idleState", "intercomSummary",
                         "diagnosticSettings", "clientDeviceToken", "voIpDeviceToken",
                         "pushNotificationEncryptionKey", "pushNotificationOptions",
                         "pushNotificationOptions", "pushNotificationEncryptionKey"}));
  EXPECT_TRUE(session->idleState());
  EXPECT_EQ(session->userIntercomSummary(), busySummary(7));
  EXPECT_EQ(session->clientDeviceToken(), "token");
  EXPECT_EQ(session->voIpDeviceToken(), "voip");
  EXPECT_EQ(session->pushNotificationEncryptionKey(), "ke");
}

TEST_F(UserSessionTest, StartsWithTheDefaultsAndAFreshId) {
  // Starts before the session is created, so that the creation line is caught.
  LogCapture capture;
  UserSession *session = userSessionPool()->createUserSession(
      7, UserSession::newUserSessionId(), ClientType::iOS, QStringLiteral("alert"),
      QStringLiteral("voip"), "push key", true);
  EXPECT_EQ(session->userSessionId().size(), 32);
  // Each call makes a new id, so two sessions don't share one.
  EXPECT_NE(session->userSessionId(), UserSession::newUserSessionId());
  EXPECT_EQ(session->userSessionIdHash(),
            client_server_protocol::computeUserSessionIdHash(session->userSessionId()));
  EXPECT_EQ(session->userSessionIdHash().size(), 16);
  // As a child of the pool, the session is destroyed with it at the latest.
  EXPECT_EQ(session->parent(), userSessionPool());
  EXPECT_EQ(session->userSessionExpirer()->parent(), session);
  EXPECT_EQ(session->svcVideoQualityManager()->parent(), session);
  // Unlike the expirer and the quality manager, the keeper has no parent, so Qt's parent-child
  // ownership doesn't delete it with the session.
  EXPECT_EQ(session->remoteControlAccessKeeper()->parent(), nullptr);
  EXPECT_TRUE(session->userSessionDiagnosticSettings().isNull());
  EXPECT_FALSE(session->idleState());
  EXPECT_EQ(session->userIntercomSummary(), UserIntercomSummary(7, {}, {}, {}, {}));
  EXPECT_TRUE(session->pingTimes().isEmpty());
  EXPECT_EQ(session->userPushNotificationOptions(), UserPushNotificationOptions());
  // The key is made only on a later turn of the event loop, and none has run since the creation.
  EXPECT_TRUE(session->udpCryptKey().isEmpty());
  // The UDP thread's bind line of the server start may still come in.
  EXPECT_EQ(capture.texts(QtDebugMsg).filter(QStringLiteral("UserSession")),
            QStringList{"UserSession created (userId:  7 )"});
}

TEST_F(UserSessionTest, PushTargetAndCallPushToken) {
  struct Case {
    ClientType clientType;
    QString voIpPushDeviceToken;
  };
  // All three cases get both tokens. For call pushes Android uses the ordinary device token, while
  // iOS and MacOS use the separate VoIP one.
  const Case cases[] = {{ClientType::Android, QStringLiteral("alert")},
                        {ClientType::iOS, QStringLiteral("voip")},
                        {ClientType::MacOS, QStringLiteral("voip")}};
  const QByteArray serverId = engine()->serverPropertyEngine()->serverId();
  for (const Case &c : cases) {
    SCOPED_TRACE(c.clientType.name().toStdString());
    // Every case needs its own id, because the sessions of the earlier cases are still in the
    // pool.
    UserSession *session = userSessionPool()->createUserSession(
        7, UserSession::newUserSessionId(), c.clientType, QStringLiteral("alert"),
        QStringLiteral("voip"), "push key", true);
    EXPECT_EQ(session->voIpPushDeviceToken(), c.voIpPushDeviceToken);
    // The target carries both tokens as they were given, not the one chosen for calls: the Android
    // target also has "voip".
    EXPECT_EQ(session->pushNotificationTarget(),
              PushNotificationTarget(serverId, 7, c.clientType, QStringLiteral("alert"),
                                     QStringLiteral("voip"), true, "push key"));
  }
}

TEST_F(UserSessionTest, UdpKeyComesOnTheNextTurnThenEveryHourToTheConnectionBoundLast) {
  NativeTestClient first;
  NativeTestClient second;
  TcpConnection *firstConnection = connectClient(&first);
  TcpConnection *secondConnection = connectClient(&second);
  ASSERT_NE(firstConnection, nullptr);
  ASSERT_NE(secondConnection, nullptr);
  // Counted before the session exists, so that payloads the client already has don't disturb the
  // wait for the marker at the end.
  const qsizetype firstPayloads = first.receivedPayloads().size();

  UserSession *session = createUserSession(7);
  // Both connections are bound before the event loop turns, so the first key already has two to
  // choose from and goes to the one bound last.
  bindConnection(firstConnection, session);
  bindConnection(secondConnection, session);
  EXPECT_TRUE(session->udpCryptKey().isEmpty());
  EXPECT_FALSE(session->udpCryptKeyRenewalTimer()->isActive());
  ASSERT_TRUE(waitUntil([&] { return udpKeysReceivedBy(second).size() == 1; }));
  const QByteArray firstKey = session->udpCryptKey();
  EXPECT_EQ(firstKey.size(), 32);
  EXPECT_EQ(udpKeysReceivedBy(second), QList<QByteArray>{firstKey});
  GreenTimer *timer = session->udpCryptKeyRenewalTimer();
  EXPECT_TRUE(timer->isActive());
  // A single-shot timer doesn't repeat by itself, so each renewal has to start it again. That is
  // why it must be active once more after it has been fired below.
  EXPECT_TRUE(timer->isSingleShot());
  // 3600000 ms are one hour.
  EXPECT_EQ(timer->interval(), 3600000);

  // Runs the renewal at once: the new key can be read directly afterwards, while its message to
  // the client still needs the event loop.
  timer->fire();
  const QByteArray secondKey = session->udpCryptKey();
  EXPECT_EQ(secondKey.size(), 32);
  EXPECT_NE(secondKey, firstKey);
  EXPECT_TRUE(timer->isActive());
  ASSERT_TRUE(waitUntil([&] { return udpKeysReceivedBy(second).size() == 2; }));
  EXPECT_EQ(udpKeysReceivedBy(second), QList<QByteArray>({firstKey, secondKey}));

  // Messages to one connection keep their order, so the marker shows no key came before it.
  firstConnection->sendToClient(UdpCryptKeyChangedEvent("marker"));
  ASSERT_TRUE(first.waitForPayloads(firstPayloads + 1));
  EXPECT_EQ(udpKeysReceivedBy(first), QList<QByteArray>{"marker"});
}

TEST_F(UserSessionTest, LastConnectionEndsTheSessionUnlessPushCanStillReachIt) {
  struct Case {
    ClientType clientType;
    QString clientDeviceToken;
    bool survives;
  };
  // A token alone doesn't save a session: LinuxDesktop and Web have one and still end. A mobile
  // type alone doesn't either: Android and iOS without a token end too. Only both together
  // survive.
  const Case cases[] = {
      {ClientType::Windows, QString(), false},
      {ClientType::MacOS, QString(), false},
      {ClientType::LinuxDesktop, QStringLiteral("token"), false},
      {ClientType::Web, QStringLiteral("token"), false},
      {ClientType::Android, QString(), false},
      {ClientType::iOS, QString(), false},
      {ClientType::Android, QStringLiteral("token"), true},
      {ClientType::iOS, QStringLiteral("token"), true},
  };
  // The log line of the destruction contains the user's name, so the user has to exist.
  addUser(7);
  for (const Case &c : cases) {
    SCOPED_TRACE((c.clientType.name() + " " + c.clientDeviceToken).toStdString());
    NativeTestClient client;
    UserSession *session = logIn(&client, 7, c.clientType, c.clientDeviceToken);
    ASSERT_NE(session, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !session->udpCryptKey().isEmpty(); }));
    const QByteArray key = session->udpCryptKey();
    // From here to the ping times, everything gets a value other than its default, so that the
    // checks below can tell what the lost connection resets and what it leaves alone.
    session->setIdleState(true);
    session->setUserIntercomSummary(busySummary(7));
    session->setUserSessionDiagnosticSettings(UserSessionDiagnosticSettings(true, true, true));
    session->pingTimes() = PingTimeSeries::fromTimes({12, 15});
    // Kept apart from the session, which may be gone when the id is looked up.
    const QByteArray id = session->userSessionId();
    QPointer<UserSession> alive(session);
    // Created after the state has been set up, so that only the signals of the disconnect are
    // recorded.
    PoolSignalRecorder recorder(userSessionPool(), session);

    LogCapture capture;
    client.socket()->disconnectFromHost();
    // The server notices the disconnect only through the event loop, so wait until the connection
    // has left its pool.
    ASSERT_TRUE(waitUntil([&] { return tcpConnectionPool()->connectionCount() == 0; }));
    if (!c.survives) {
      ASSERT_TRUE(waitUntil([&] { return alive.isNull(); }));
    }
    // A surviving session gives nothing to wait for. Running the deferred deletes makes a deletion
    // posted by mistake show up here instead of after the checks.
    runDeferredDeletes();

    const QString typeName = QLatin1Char('"') + c.clientType.name() + QLatin1Char('"');
    if (c.survives) {
      ASSERT_FALSE(alive.isNull());
      EXPECT_EQ(userSessionPool()->userSessionByUserSessionId(id), session);
      // The signal about the last connection comes before the resets. The ping times are cleared
      // as well, but without a signal among those recorded.
      EXPECT_EQ(recorder.names,
                QStringList({"lastConnection", "intercomSummary", "diagnosticSettings"}));
      EXPECT_TRUE(session->pingTimes().isEmpty());
      EXPECT_EQ(session->userIntercomSummary(), UserIntercomSummary(7, {}, {}, {}, {}));
      EXPECT_TRUE(session->userSessionDiagnosticSettings().isNull());
      // The idle state and the UDP key stay as they were, so a lost connection doesn't put the
      // whole session back to its start.
      EXPECT_TRUE(session->idleState());
      EXPECT_EQ(session->udpCryptKey(), key);
      // Removed by hand, since the next case logs the same user in again and should start without
      // an old session.
      delete session;
    } else {
      EXPECT_TRUE(alive.isNull());
      EXPECT_EQ(userSessionPool()->userSessionByUserSessionId(id), nullptr);
      // A session that is about to end goes through the same resets first, so listeners see its
      // summary and diagnostic settings cleared before the session itself goes.
      EXPECT_EQ(recorder.names, QStringList({"lastConnection", "intercomSummary",
                                             "diagnosticSettings", "isAboutToBeDestroyed"}));
      EXPECT_TRUE(capture.contains(
          QtDebugMsg, QStringLiteral("The %1 client UserSession will be deleted because the last "
                                     "TcpConnection with the client was destroyed.")
                          .arg(typeName)));
      // This line has the client type without quotation marks, while the one above has it in
      // quotes.
      EXPECT_TRUE(capture.contains(QtDebugMsg,
                                   QStringLiteral("UserSession destroyed for user \"user7\" (%1)")
                                       .arg(c.clientType.name())));
    }
  }
}

TEST_F(UserSessionTest, OnlyTheSecondOfTwoClosingConnectionsIsTheLast) {
  NativeTestClient first;
  NativeTestClient second;
  TcpConnection *firstConnection = nullptr;
  UserSession *session = logIn(&first, 7, ClientType::Windows, QString(), &firstConnection);
  ASSERT_NE(session, nullptr);
  TcpConnection *secondConnection = connectClient(&second);
  ASSERT_NE(secondConnection, nullptr);
  bindConnection(secondConnection, session);
  // With the default summary a wrong reset after the first disconnect would change nothing and
  // stay unseen.
  session->setUserIntercomSummary(busySummary(7));
  QPointer<UserSession> alive(session);
  PoolSignalRecorder recorder(userSessionPool(), session);

  first.socket()->disconnectFromHost();
  ASSERT_TRUE(waitUntil([&] { return tcpConnectionPool()->connectionCount() == 1; }));
  // Would carry out a deletion posted by mistake for the first connection, so that the next check
  // catches it.
  runDeferredDeletes();
  ASSERT_FALSE(alive.isNull());
  EXPECT_TRUE(recorder.names.isEmpty());
  EXPECT_EQ(session->userIntercomSummary(), busySummary(7));

  second.socket()->disconnectFromHost();
  ASSERT_TRUE(waitUntil([&] { return alive.isNull(); }));
  // "diagnosticSettings" is missing here because the settings were never changed from null: the
  // reset finds nothing to change and sends no signal.
  EXPECT_EQ(recorder.names,
            QStringList({"lastConnection", "intercomSummary", "isAboutToBeDestroyed"}));
}

TEST_F(UserSessionTest, DestroyingASessionClosesItsConnectionsWithoutTheLastConnectionRule) {
  addUser(7);
  NativeTestClient first;
  NativeTestClient second;
  NativeTestClient other;
  UserSession *session = logIn(&first, 7);
  ASSERT_NE(session, nullptr);
  TcpConnection *secondConnection = connectClient(&second);
  ASSERT_NE(secondConnection, nullptr);
  bindConnection(secondConnection, session);
  // A second session of the same user with its own connection. It shows that only the destroyed
  // session's connections are closed, not all those of the user.
  ASSERT_NE(logIn(&other, 7), nullptr);
  PoolSignalRecorder recorder(userSessionPool(), session);

  LogCapture capture;
  delete session;
  // Two connections close, but neither "lastConnection" nor the signals of the resets appear:
  // those belong to a session that loses its connections while it lives.
  EXPECT_EQ(recorder.names, QStringList{"isAboutToBeDestroyed"});
  // Both connections are gone as soon as the delete returns, without a turn of the event loop. The
  // one left belongs to the other session.
  EXPECT_EQ(tcpConnectionPool()->connectionCount(), 1);
  EXPECT_EQ(userSessionPool()->userSessionCount(), 1);
  EXPECT_TRUE(capture.contains(
      QtDebugMsg, QStringLiteral("UserSession destroyed for user \"user7\" (Windows)")));
  // The clients learn of it only through their sockets, so this has to be waited for.
  EXPECT_TRUE(first.waitForDisconnected());
  EXPECT_TRUE(second.waitForDisconnected());
  EXPECT_TRUE(other.isConnected());
}

TEST_F(UserSessionTest, DestructionLogOfAMissingUserHasAnEmptyName) {
  // User 99 was never added, so there is no name to find. The session's end must still be logged,
  // with an empty name.
  UserSession *session = createUserSession(99, ClientType::Web);
  // Starts after the creation, whose log line would pass the same filter.
  LogCapture capture;
  delete session;
  EXPECT_EQ(capture.texts(QtDebugMsg).filter(QStringLiteral("UserSession")),
            QStringList{"UserSession destroyed for user \"\" (Web)"});
}

// Needs no server: the lifetime depends only on the client type and the arguments.
TEST(UserSessionLifetimeTest, WebAndMobileSessionsTakeTheirTimeOutsOthersNeverExpire) {
  MorvekServerArgs shortArgs;
  shortArgs.m_webApiSessionTimeoutInSec = 3;
  shortArgs.m_mobileSessionTimeoutInSec = 5;
  struct Case {
    ClientType clientType;
    qint64 defaultMillis;
    qint64 shortMillis;
  };
  // The limits are given in seconds and come back in milliseconds, so 3 becomes 3000. The defaults
  // are 30 minutes for Web (1800000) and 7 days for mobile clients (604800000); -1 means that the
  // session never expires.
  const Case cases[] = {
      {ClientType::Web, 1800000, 3000},         {ClientType::Android, 604800000, 5000},
      {ClientType::iOS, 604800000, 5000},       {ClientType::Windows, -1, -1},
      {ClientType::MacOS, -1, -1},              {ClientType::LinuxDesktop, -1, -1},
      {ClientType::Unknown, -1, -1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.clientType.name().toStdString());
    EXPECT_EQ(userSessionLifetimeMillis(c.clientType, MorvekServerArgs()), c.defaultMillis);
    EXPECT_EQ(userSessionLifetimeMillis(c.clientType, shortArgs), c.shortMillis);
  }
}

TEST_F(UserSessionTest, WebAndMobileSessionsExpireAfterTheirLifetimeDesktopOnesNever) {
  MorvekServerArgs args;
  args.m_webApiSessionTimeoutInSec = 2;
  args.m_mobileSessionTimeoutInSec = 4;
  startServer(args);
  struct Case {
    ClientType clientType;
    qint64 lifetimeMillis;
  };
  const Case cases[] = {{ClientType::Web, 2000},        {ClientType::Android, 4000},
                        {ClientType::iOS, 4000},        {ClientType::Windows, -1},
                        {ClientType::LinuxDesktop, -1}, {ClientType::Unknown, -1}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.clientType.name().toStdString());
    // Stops the wall clock at 5000 while the case runs, so that the times of activity can be
    // compared exactly.
    FixedUtcClock clock(5000);
    // The token doesn't protect against expiry: a mobile session that would outlive its last
    // connection still ends when its time is up.
    UserSession *session = createUserSession(7, c.clientType, QStringLiteral("token"));
    UserSessionExpirer *expirer = session->userSessionExpirer();
    // The creation itself counts as the first activity.
    EXPECT_EQ(expirer->lastActivityUtcInMillis(), 5000);
    clock.set(6000);
    // Also records the time of activity for sessions that have no lifetime and so nothing to
    // restart.
    expirer->restartExpireTimer();
    EXPECT_EQ(expirer->lastActivityUtcInMillis(), 6000);
    GreenTimer *timer = expirer->expireTimer();
    if (c.lifetimeMillis == -1) {
      // A session that never expires has no timer at all, so callers have to expect null here.
      EXPECT_EQ(timer, nullptr);
      // This case can't expire its session, so it deletes it; the next one that does expire
      // expects an empty pool.
      delete session;
      continue;
    }
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), c.lifetimeMillis);
    EXPECT_TRUE(timer->isSingleShot());
    EXPECT_TRUE(timer->isActive());

    QPointer<UserSession> alive(session);
    LogCapture capture;
    // Acts as if the lifetime had passed without activity.
    timer->fire();
    // The UDP thread's bind line of the server start may still come in.
    EXPECT_EQ(capture.texts(QtDebugMsg).filter(QStringLiteral("UserSession")),
              QStringList{QStringLiteral("The \"%1\" client UserSession will be deleted because "
                                         "it has expired by timeout.")
                              .arg(c.clientType.name())});
    // The expiry only posts the deletion. Deleting the session at once would destroy the expirer,
    // its child, while the timer's handler is still running.
    EXPECT_FALSE(alive.isNull());
    runDeferredDeletes();
    EXPECT_TRUE(alive.isNull());
    EXPECT_EQ(userSessionPool()->userSessionCount(), 0);
  }
}

}  // namespace
