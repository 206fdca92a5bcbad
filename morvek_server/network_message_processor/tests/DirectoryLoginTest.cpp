// Directory logins of native clients against a real slapd.
#include <gmock/gmock.h>

#include <QPointer>
#include <QRegularExpression>
#include <functional>
#include <memory>

#include "DirectoryServerOptions.h"
#include "LdapClient.h"
#include "LogCapture.h"
#include "NetworkMessageProcessor.h"
#include "RawLdapPeer.h"
#include "RequestHandlerTestSupport.h"
#include "SlapdTestServer.h"
#include "UserEngine.h"
#include "diagnostics/ping/TcpPingRequest.h"
#include "handshake_login_logout/LoginRequest.h"

using namespace client_server_protocol;
using network_message_processor_test::ServerTestFixture;
using test_support::LogCapture;
using test_support::NativeTestClient;
using test_support::SlapdTestServer;

namespace {

// Logs native clients in to a real server whose logins are decided by a directory, and checks the
// answered status, the stored local user, the sessions and the log. SetUp starts a slapd with
// three people and points the server's options at it; a test then changes the options, the
// directory entries or the running state and logs in again through logIn, which opens a new
// connection for each attempt. The last test swaps slapd for a scripted LDAP peer by rebuilding
// the server with restartWith. Clients and the processor have to go before the server they are
// attached to.
class DirectoryLoginTest : public ServerTestFixture {
 protected:
  // The base fixture comes first because wireProcessor needs its server, and slapd has to run
  // before setOptions, which reads its port when none is given.
  void SetUp() override {
    ServerTestFixture::SetUp();
    m_processor = wireProcessor();
    m_slapd = std::make_unique<SlapdTestServer>();
    ASSERT_TRUE(m_slapd->isRunning());
    // JSmith and jsmith are separate entries with separate DNs, but LDAP compares uid without
    // regard to case, so a search for uid=jsmith finds both.
    ASSERT_TRUE(m_slapd->add(
        SlapdTestServer::personLdif("Ann Lee", "alee", "ann pw", {"givenName: Ann"}) +
        SlapdTestServer::personLdif("Upper", "JSmith", "pw") +
        SlapdTestServer::personLdif("Lower", "jsmith", "pw")));
    setOptions(SlapdTestServer::kRootPassword);
  }

  // Clients are dropped while the server still exists, then the processor that refers to it, and
  // the base fixture comes last. The processor is a raw pointer and has to be deleted by hand.
  void TearDown() override {
    m_clients.clear();
    delete m_processor;
    m_slapd.reset();
    ServerTestFixture::TearDown();
  }

  // A new server with these arguments, its processor and the directory options of the port.
  void restartWith(const MorvekServerArgs &args, quint16 port) {
    // The old clients and processor go before startServer replaces the server they refer to.
    m_clients.clear();
    delete m_processor;
    startServer(args);
    m_processor = new NetworkMessageProcessor(server(), nullptr);
    // Signal connections belong to the server object, so a new server has to be wired to its new
    // processor again.
    QObject::connect(server(), &MorvekServer::networkMessage, m_processor,
                     &NetworkMessageProcessor::onNetworkMessage);
    setOptions(SlapdTestServer::kRootPassword, port);
  }

  // Directory login on, synchronisation off.
  void setOptions(const QString &adminPassword, quint16 port = 0,
                  const QString &baseDn = SlapdTestServer::kPeopleDn) {
    // Port 0 can't be a real directory port, so it stands for slapd's own. That lets a caller
    // change only the base DN, as in setOptions(password, 0, base).
    engine()->serverPropertyEngine()->setDirectoryServerOptions(DirectoryServerOptions(
        true, HostPort(QStringLiteral("127.0.0.1"), port != 0 ? port : m_slapd->port()), false,
        SlapdTestServer::kRootDn, adminPassword, baseDn, QStringLiteral("uid"), false, 3600000,
        DirectoryFieldMapping::defaultMapping()));
  }

  // The client stays in m_clients after the return, so its connection and session outlive the
  // call. The response can be null, so callers assert on it before reading the status.
  QSharedPointer<LoginResponse> logIn(const QString &userName, const QString &password,
                                      TcpConnection **connection = nullptr) {
    m_clients.push_back(std::make_unique<NativeTestClient>());
    TcpConnection *connected = connectClient(m_clients.back().get());
    if (connection != nullptr) {
      *connection = connected;
    }
    return m_clients.back()->logIn(userName, password);
  }

  // Reads the server's own user store, not the directory; an unknown name gives a null User.
  User user(const QString &userName) { return engine()->userEngine()->userByUserName(userName); }

  // Owned by the fixture without a smart pointer; TearDown and restartWith delete it.
  NetworkMessageProcessor *m_processor = nullptr;
  std::unique_ptr<SlapdTestServer> m_slapd;
  std::vector<std::unique_ptr<NativeTestClient>> m_clients;
};

TEST_F(DirectoryLoginTest, TheDirectoryDecidesAndTheLocalUserFollowsIt) {
  TcpConnection *connection = nullptr;
  const auto response = logIn(QStringLiteral("alee"), QStringLiteral("ann pw"), &connection);
  ASSERT_NE(response, nullptr);
  ASSERT_EQ(response->status(), LoginResponseStatus::Success);
  // This copy of the user is compared again after the refused logins, to show that they changed
  // nothing.
  const User alee = user(QStringLiteral("alee"));
  EXPECT_EQ(response->userId(), alee.userId());
  EXPECT_EQ(connection->userSessionId(), response->userSessionId());
  // The account did not exist before this login. Its flag, its first name (from givenName) and its
  // password hash all come from the directory login.
  EXPECT_TRUE(alee.properties().m_isUserFromDirectoryServer);
  EXPECT_EQ(alee.properties().m_firstName, "Ann");
  EXPECT_TRUE(User::verifyPassword(QStringLiteral("ann pw"), alee.passwordHash()));

  const struct {
    const char *name;
    QString userName;
    QString password;
    LoginResponseStatus status;
  } cases[] = {
      {"wrong password", QStringLiteral("alee"), QStringLiteral("wrong"),
       LoginResponseStatus::DirectoryServerInvalidCredentialsError},
      {"empty password", QStringLiteral("alee"), QString(),
       LoginResponseStatus::DirectoryServerInvalidCredentialsError},
      {"no entry", QStringLiteral("nobody"), QStringLiteral("pw"),
       LoginResponseStatus::NoSuchUserError},
      {"two entries", QStringLiteral("jsmith"), QStringLiteral("pw"),
       LoginResponseStatus::DirectoryServerDuplicateUsersError},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // A capture per case makes the bind count cover one login. A wrong password gives 2: the
    // administrator's bind for the search, then the user's. An empty one gives 1, because LDAP
    // treats a bind with a name but no password as unauthenticated and a server may accept it, so
    // it must be refused without asking.
    LogCapture log;
    const auto refused = logIn(c.userName, c.password);
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->status(), c.status);
    EXPECT_EQ(refused->userId(), -1);
    EXPECT_TRUE(refused->userSessionId().isEmpty());
    // Only the administrator binds, but for the wrong password.
    EXPECT_EQ(log.texts(QtDebugMsg).filter("Directory Server binding, DN:").size(),
              c.status == LoginResponseStatus::DirectoryServerInvalidCredentialsError &&
                      !c.password.isEmpty()
                  ? 2
                  : 1);
  }
  EXPECT_EQ(user(QStringLiteral("alee")), alee);
  // Neither an ambiguous name nor an unknown one may leave a local account behind.
  EXPECT_TRUE(user(QStringLiteral("jsmith")).isNull());
  EXPECT_TRUE(user(QStringLiteral("nobody")).isNull());
}

TEST_F(DirectoryLoginTest, ANewDirectoryPasswordIsStoredAndTheNewSessionSurvives) {
  const auto first = logIn(QStringLiteral("alee"), QStringLiteral("ann pw"));
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(first->status(), LoginResponseStatus::Success);
  // A QPointer becomes null when the session object is destroyed, so the test can watch for its
  // end without holding a dangling pointer.
  const QPointer<UserSession> oldSession =
      userSessionPool()->userSessionByUserSessionId(first->userSessionId());
  // Without this check the wait for a null pointer at the end would succeed even if the session
  // had never been found.
  ASSERT_FALSE(oldSession.isNull());

  // The same password again stores nothing and ends nobody's session.
  const User before = user(QStringLiteral("alee"));
  const auto again = logIn(QStringLiteral("alee"), QStringLiteral("ann pw"));
  ASSERT_NE(again, nullptr);
  ASSERT_EQ(again->status(), LoginResponseStatus::Success);
  EXPECT_EQ(user(QStringLiteral("alee")), before);

  // Replace removes the old value, so from here on slapd accepts only "new pw", while the local
  // user still has the hash of "ann pw".
  ASSERT_TRUE(m_slapd->modify(QStringLiteral("dn: %1\nchangetype: modify\nreplace: userPassword\n"
                                             "userPassword: new pw\n")
                                  .arg(SlapdTestServer::personDn("Ann Lee"))));
  const auto changed = logIn(QStringLiteral("alee"), QStringLiteral("new pw"));
  ASSERT_NE(changed, nullptr);
  ASSERT_EQ(changed->status(), LoginResponseStatus::Success);
  EXPECT_TRUE(User::verifyPassword(QStringLiteral("new pw"),
                                   user(QStringLiteral("alee")).passwordHash()));
  // The sessions of the moment of the change end; the login's own session was made after it.
  EXPECT_TRUE(test_support::waitUntil([&] { return oldSession.isNull(); }));
  // Looked up only after the old session has gone, so it shows that the new session survived the
  // same clean-up.
  EXPECT_NE(userSessionPool()->userSessionByUserSessionId(changed->userSessionId()), nullptr);
}

TEST_F(DirectoryLoginTest, DirectoryFailuresHaveTheirStatuses) {
  // The user's own password is right here, so the failure can only come from the administrator's
  // bind. It is reported as a misconfiguration, not as wrong credentials of the user.
  setOptions(QStringLiteral("wrong admin password"));
  const auto misconfigured = logIn(QStringLiteral("alee"), QStringLiteral("ann pw"));
  ASSERT_NE(misconfigured, nullptr);
  EXPECT_EQ(misconfigured->status(), LoginResponseStatus::DirectoryServerMisconfigurationError);

  // The server's error for the base is a failed search, not a missing user.
  {
    // The base is missing but lies under slapd's suffix, so the administrator's bind succeeds and
    // the search itself is answered with code 32.
    setOptions(SlapdTestServer::kRootPassword, 0, "ou=nowhere," + SlapdTestServer::kSuffix);
    LogCapture log;
    const auto unknownBase = logIn(QStringLiteral("alee"), QStringLiteral("ann pw"));
    ASSERT_NE(unknownBase, nullptr);
    EXPECT_EQ(unknownBase->status(), LoginResponseStatus::DirectoryServerUserSearchError);
    const QStringList failures = log.texts(QtWarningMsg).filter("Directory Server search failure");
    ASSERT_EQ(failures.size(), 1) << log.texts().join('\n').toStdString();
    // Only the start is compared, because the DN and diagnostic text that follow are slapd's own.
    EXPECT_THAT(failures.first().toStdString(),
                testing::StartsWith("Directory Server search failure, search query:  \"uid=alee\" "
                                    ", reason:  \"the directory server ended the search with "
                                    "m_code=NoSuchObject (32)"));
  }

  // Valid options are restored first, so that the stopped server is the only cause of the next
  // failure.
  setOptions(SlapdTestServer::kRootPassword);
  m_slapd->stop();
  const auto unavailable = logIn(QStringLiteral("alee"), QStringLiteral("ann pw"));
  ASSERT_NE(unavailable, nullptr);
  EXPECT_EQ(unavailable->status(), LoginResponseStatus::DirectoryServerUnavailableError);
  EXPECT_TRUE(user(QStringLiteral("alee")).isNull());
}

TEST_F(DirectoryLoginTest, ANameTypedInAnyCaseLogsIntoOneAccount) {
  // The directory's "local" has the password "dir pw" and the local account made below has "local
  // pw", so the password that works shows which side decided.
  ASSERT_TRUE(m_slapd->add(SlapdTestServer::personLdif("U One", "u001", "u pw") +
                           SlapdTestServer::personLdif("Local", "local", "dir pw")));
  const auto lower = logIn(QStringLiteral("u001"), QStringLiteral("u pw"));
  ASSERT_NE(lower, nullptr);
  ASSERT_EQ(lower->status(), LoginResponseStatus::Success);
  for (const QString &typed : {QStringLiteral("U001"), QStringLiteral("u001")}) {
    SCOPED_TRACE(typed.toStdString());
    const auto again = logIn(typed, QStringLiteral("u pw"));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->status(), LoginResponseStatus::Success);
    EXPECT_EQ(again->userId(), lower->userId());
  }
  // A first login in capitals makes the lower-case account too.
  ASSERT_TRUE(m_slapd->add(SlapdTestServer::personLdif("U Two", "u002", "u pw")));
  const auto capitals = logIn(QStringLiteral("U002"), QStringLiteral("u pw"));
  ASSERT_NE(capitals, nullptr);
  ASSERT_EQ(capitals->status(), LoginResponseStatus::Success);
  EXPECT_EQ(capitals->userId(), user(QStringLiteral("u002")).userId());

  // A local account of a directory name keeps its own password, whatever case is typed.
  const QString localHash = User::passwordHashFromPassword(QStringLiteral("local pw"));
  // Stored directly through the engine, without a directory login, under a name the directory also
  // has.
  engine()->userEngine()->createUser(User(engine()->userEngine()->nextUserId(),
                                          QStringLiteral("local"), localHash, UserStatus::Active,
                                          false, UserProperties(), 1000, 1000));
  const User local = user(QStringLiteral("local"));
  for (const QString &typed : {QStringLiteral("local"), QStringLiteral("LOCAL")}) {
    SCOPED_TRACE(typed.toStdString());
    const auto directoryPassword = logIn(typed, QStringLiteral("dir pw"));
    ASSERT_NE(directoryPassword, nullptr);
    EXPECT_NE(directoryPassword->status(), LoginResponseStatus::Success);
  }
  const auto localPassword = logIn(QStringLiteral("local"), QStringLiteral("local pw"));
  ASSERT_NE(localPassword, nullptr);
  EXPECT_EQ(localPassword->status(), LoginResponseStatus::Success);
  EXPECT_EQ(user(QStringLiteral("local")), local);

  QStringList names;
  const QList<User> all = engine()->userEngine()->allUsers().users();
  for (const User &each : all) {
    names.append(each.userName());
  }
  // Sorted so that the comparison does not depend on the order of allUsers. The exact list also
  // rules out extra accounts such as "U001" or "LOCAL".
  names.sort();
  EXPECT_EQ(names, QStringList({"local", "u001", "u002"}));
}

// A directory that misbehaves ends the login with a failure, logged, while the server goes on
// serving: a ping on another connection is answered meanwhile.
TEST_F(DirectoryLoginTest, AMisbehavingDirectoryEndsTheLoginWhileOthersAreServed) {
  namespace raw = test_support::raw_ldap;
  using Answer = std::function<QByteArray(test_support::RawLdapPeer *, qint32)>;
  // An empty array means that nothing is sent back.
  const Answer silence = [](test_support::RawLdapPeer *, qint32) { return QByteArray(); };
  const struct {
    const char *name;
    bool answersBind;
    Answer search;
    // 300 ms for the cases that the timeout has to end. The others get 600000 ms, longer than the
    // 300000 ms the test waits for the response, so something other than the timeout must end
    // them.
    int timeoutMillis;
    LoginResponseStatus status;
    QtMsgType type;
    // Starts a line; %1, where it stands, is the peer's port.
    QString line;
    // Of the Warning that the search failed; empty where the search is never sent.
    QString reason;
  } cases[] = {
      {"never answers the bind", false, silence, 300,
       LoginResponseStatus::DirectoryServerUnavailableError, QtWarningMsg,
       "LDAP operation with message id 1 not answered within 300 ms, directory server: "
       "\"127.0.0.1:%1\"",
       QString()},
      {"never answers the search", true, silence, 300,
       LoginResponseStatus::DirectoryServerUserSearchError, QtWarningMsg,
       "LDAP operation with message id 2 not answered within 300 ms, directory server: "
       "\"127.0.0.1:%1\"",
       "the directory server did not answer within 300 ms"},
      {"answers with an id never asked", true,
       [](test_support::RawLdapPeer *, qint32) { return raw::result(99, 0x65, 0); }, 300,
       LoginResponseStatus::DirectoryServerUserSearchError, QtWarningMsg,
       "Dropped LDAP message with unknown message id:  99 , connection:  \"127.0.0.1:%1\"",
       "the directory server did not answer within 300 ms"},
      {"streams entries without end", true,
       [](test_support::RawLdapPeer *peer, qint32 id) {
         // Shared because the stream callback outlives this lambda and keeps counting across
         // chunks: u0 to u999, then u1000 and so on. With 1000 entries a chunk, the limit of
         // 100000 is passed in the 101st.
         auto next = std::make_shared<int>(0);
         peer->startStream([id, next] {
           QByteArray chunk;
           for (int i = 0; i < 1000; ++i) {
             const QByteArray uid = "u" + QByteArray::number((*next)++);
             chunk += raw::entry(id, "uid=" + uid, {{QStringLiteral("uid"), {uid}}});
           }
           return chunk;
         });
         return QByteArray();
       },
       600000, LoginResponseStatus::DirectoryServerUserSearchError, QtWarningMsg,
       "LDAP search with message id 2 returned more than 100000 entries",
       "the search returned more than 100000 entries or 268435456 octets"},
      {"announces a message of 100 MiB", true,
       [](test_support::RawLdapPeer *peer, qint32) {
         // The body is streamed in pieces of 64 KiB, so the peer never holds all 100 MiB at once.
         auto left = std::make_shared<qint64>(qint64(100) * 1024 * 1024);
         peer->startStream([left] {
           const qint64 size = qMin<qint64>(*left, 64 * 1024);
           *left -= size;
           return QByteArray(size, '\x04');
         });
         // A BER header: tag 0x30, then 0x84 for four length octets, then 0x06400000 = 104857600.
         // With the 6 octets of the header itself that makes the 104857606 in the log line.
         return QByteArray::fromHex("308406400000");
       },
       600000, LoginResponseStatus::DirectoryServerUserSearchError, QtCriticalMsg,
       "LDAP message of 104857606 octets is over the limit of 16777216 octets",
       "an LDAP message was over the size limit"},
      // The user's entry came, but the search is not whole: another entry of the name may
      // be missing.
      {"ends the search with an error", true,
       [](test_support::RawLdapPeer *, qint32 id) {
         return raw::entry(id, "uid=alee,ou=people", {{QStringLiteral("uid"), {"alee"}}}) +
                raw::result(id, 0x65, 4);
       },
       600000, LoginResponseStatus::DirectoryServerUserSearchError, QtWarningMsg,
       "Directory Server search failure, search query:  \"uid=alee\" ",
       "the directory server ended the search with m_code=SizeLimitExceeded (4), m_dn=, "
       "m_diagnosticMessage="},
      {"drops an unreadable entry", true,
       [](test_support::RawLdapPeer *, qint32 id) {
         // A good entry, then an entry message (0x64) holding a lone string instead of a name and
         // attributes, then a result of success. The login still has to fail, since the dropped
         // message could have been a second entry of the name.
         return raw::entry(id, "uid=alee,ou=people", {{QStringLiteral("uid"), {"alee"}}}) +
                raw::message(id, raw::element(0x64, raw::element(0x04, "x"))) +
                raw::result(id, 0x65, 0);
       },
       600000, LoginResponseStatus::DirectoryServerUserSearchError, QtWarningMsg,
       "Dropped unreadable LDAP message, connection:  \"127.0.0.1:%1\"",
       "an LDAP message of the search was dropped as unreadable"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // The handler needs the peer to start a stream, but is built before the peer exists. The
    // pointer is set before the server learns the port, so before any request can arrive.
    test_support::RawLdapPeer *peerPointer = nullptr;
    test_support::RawLdapPeer peer([&](quint8 identifier, qint32 id) {
      // LDAP tags: 0x60 is a bind request answered by 0x61, and 0x63 is a search request. Other
      // requests get no answer.
      if (identifier == 0x60) {
        return c.answersBind ? raw::result(id, 0x61, 0) : QByteArray();
      }
      return identifier == 0x63 ? c.search(peerPointer, id) : QByteArray();
    });
    peerPointer = &peer;
    ASSERT_TRUE(peer.isListening());
    MorvekServerArgs args;
    // The timeout is a server argument, so each case needs a server of its own.
    args.m_directoryServerOperationTimeoutInMillis = c.timeoutMillis;
    restartWith(args, peer.port());
    // The peak is a static value that outlasts a server, so it is reset to measure this case
    // alone.
    LdapClient::resetPeakBufferedOctets();
    LogCapture log;

    NativeTestClient loggingIn;
    NativeTestClient pinging;
    connectClient(&loggingIn);
    connectClient(&pinging);
    // Sent without waiting, unlike logIn, so that the test can ping while this login is still
    // pending.
    loggingIn.send(LoginRequest(loggingIn.nextRequestId(), QStringLiteral("alee"),
                                QStringLiteral("pw"), ClientType::Windows, QString(), false));
    // Pinged while the directory is still at it.
    ASSERT_TRUE(test_support::waitUntil([&] { return peer.requestCount() > 0; }));
    EXPECT_NE(pinging.sendAndWaitForResponse(TcpPingRequest(pinging.nextRequestId(), 0, 0)),
              nullptr);
    QSharedPointer<LoginResponse> response;
    ASSERT_TRUE(test_support::waitUntil(
        [&] {
          for (const auto &message : loggingIn.receivedMessages()) {
            if (auto login = message.dynamicCast<LoginResponse>()) {
              response = login;
            }
          }
          return response != nullptr;
        },
        300000));
    EXPECT_EQ(response->status(), c.status);
    // Filled in only where %1 stands, because QString::arg logs a warning of its own when there is
    // no marker.
    const QString line = c.line.contains("%1") ? c.line.arg(peer.port()) : c.line;
    // Escaped because the lines contain dots and parentheses, and anchored so that only a message
    // starting with the text counts.
    EXPECT_EQ(log.texts(c.type).filter(QRegularExpression("^" + QRegularExpression::escape(line)))
                  .size(),
              1)
        << log.texts().join('\n').toStdString();
    const QStringList failures = log.texts(QtWarningMsg).filter("Directory Server search failure");
    // Compares the whole list, so the case that never gets past the bind must log no search
    // failure, and the others exactly one.
    EXPECT_EQ(failures,
              c.reason.isEmpty()
                  ? QStringList()
                  : QStringList{"Directory Server search failure, search query:  \"uid=alee\" "
                                ", reason:  \"" + c.reason + "\""});
    // One message at the 16 MiB limit plus 64 KiB of allowance. The announced 100 MiB therefore
    // has to be refused from its header, not after buffering it.
    EXPECT_LE(LdapClient::peakBufferedOctets(), 16 * 1024 * 1024 + 64 * 1024);
  }
  // The last case delivered an entry for alee before it failed, and even that may not create an
  // account.
  EXPECT_TRUE(user(QStringLiteral("alee")).isNull());
}

}  // namespace
