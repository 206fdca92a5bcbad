// The hashes of imports and self-registrations are made off the main thread: with their queue
// held shut, pings and logins of other clients are answered, and once it opens the accounts
// are the ones the requests asked for.
#include <gmock/gmock.h>

#include "NetworkMessageProcessor.h"
#include "PasswordHasher.h"
#include "RequestHandlerTestSupport.h"
#include "ServerPropertyEngine.h"
#include "UserEngine.h"
#include "UserSelfRegistrationOptions.h"
#include "diagnostics/ping/TcpPingRequest.h"
#include "diagnostics/ping/TcpPingResponse.h"
#include "user/import_users/ImportUsersRequest.h"
#include "user/import_users/ImportUsersResponse.h"
#include "user_registration/user_self_registration/UserSelfRegistrationRequest.h"
#include "user_registration/user_self_registration/UserSelfRegistrationResponse.h"

using namespace client_server_protocol;
using network_message_processor_test::ServerTestFixture;
using test_support::NativeTestClient;
using test_support::waitUntil;

namespace {

constexpr int kImportedCount = 200;
constexpr int kRegisteredCount = 50;
const QString kAlicePassword = QStringLiteral("alice-secret");

class AccountPasswordHashingTest : public ServerTestFixture {
 protected:
  void SetUp() override {
    ServerTestFixture::SetUp();
    m_processor = wireProcessor();
    // Through the engine, so that the imported users take the ids after theirs.
    UserEngine *users = engine()->userEngine();
    m_adminId = users->nextUserId();
    users->createUser(User(m_adminId, QStringLiteral("admin"), QString(), UserStatus::Active,
                           true, UserProperties(), 1000, 1000));
    users->createUser(User(users->nextUserId(), QStringLiteral("alice"),
                           User::passwordHashFromPassword(kAlicePassword), UserStatus::Active,
                           false, UserProperties(), 1000, 1000));
    engine()->serverPropertyEngine()->setUserSelfRegistrationOptions(
        UserSelfRegistrationOptions(true, false));
  }

  void TearDown() override {
    PasswordHasher::releaseQueue();
    delete m_processor;
    ServerTestFixture::TearDown();
  }

  // Responses of that class the client has received, by request id.
  template <typename T>
  static QMap<qint32, QSharedPointer<T>> responsesOf(const NativeTestClient &client) {
    QMap<qint32, QSharedPointer<T>> found;
    for (const auto &message : client.receivedMessages()) {
      if (auto typed = message.dynamicCast<T>()) {
        found.insert(typed->requestId(), typed);
      }
    }
    return found;
  }

  NetworkMessageProcessor *m_processor = nullptr;
  qint64 m_adminId = 0;
};

TEST_F(AccountPasswordHashingTest, HeldHashesKeepNoOtherClientWaiting) {
  PasswordHasher::holdQueue();

  NativeTestClient admin;
  ASSERT_NE(logIn(&admin, m_adminId), nullptr);
  QList<UserToImport> entries;
  for (int i = 0; i < kImportedCount; ++i) {
    UserToImport entry;
    entry.m_isNull = false;
    entry.m_userName = QStringLiteral("imported%1").arg(i);
    // Each hash is slow on purpose: one entry in ten has a password, the others get one nobody
    // is told.
    entry.m_password = i % 10 == 0 ? QStringLiteral("imported-pw-%1").arg(i) : QString();
    entry.m_isAdmin = i % 50 == 0;
    entry.m_userStatus = i % 7 == 0 ? UserStatus::Suspended : UserStatus::Active;
    entries.append(entry);
  }
  admin.send(ImportUsersRequest(10, entries));

  NativeTestClient registering;
  ASSERT_TRUE(registering.connectToServer(server()->listenerEndpoint().port()));
  for (int i = 0; i < kRegisteredCount; ++i) {
    registering.send(UserSelfRegistrationRequest(100 + i, QStringLiteral("registered%1").arg(i),
                                                 QStringLiteral("registered-pw-%1").arg(i),
                                                 QString(), QString()));
  }

  // Another connection is served while every hash waits, and a login goes ahead of them.
  NativeTestClient other;
  ASSERT_TRUE(other.connectToServer(server()->listenerEndpoint().port()));
  const auto pong = other.sendAndWaitForResponse(TcpPingRequest(other.nextRequestId(), 0, 0));
  ASSERT_NE(pong.dynamicCast<TcpPingResponse>(), nullptr);
  const auto login = other.logIn(QStringLiteral("alice"), kAlicePassword);
  ASSERT_NE(login, nullptr);
  EXPECT_EQ(login->status(), LoginResponseStatus::Success);
  EXPECT_TRUE(responsesOf<ImportUsersResponse>(admin).isEmpty());
  EXPECT_TRUE(responsesOf<UserSelfRegistrationResponse>(registering).isEmpty());

  PasswordHasher::releaseQueue();
  ASSERT_TRUE(waitUntil(
      [&] {
        return !responsesOf<ImportUsersResponse>(admin).isEmpty() &&
               responsesOf<UserSelfRegistrationResponse>(registering).size() == kRegisteredCount;
      },
      240000));
  EXPECT_FALSE(responsesOf<ImportUsersResponse>(admin).value(10)->error().isError());
  for (const auto &registered : responsesOf<UserSelfRegistrationResponse>(registering)) {
    EXPECT_EQ(registered->userSelfRegistrationError(), UserSelfRegistrationError::NoError)
        << registered->requestId();
  }

  UserEngine *users = engine()->userEngine();
  EXPECT_EQ(users->allUsers().size(), 2 + kImportedCount + kRegisteredCount);
  for (int i = 0; i < kImportedCount; ++i) {
    const User user = users->userByUserName(QStringLiteral("imported%1").arg(i));
    ASSERT_FALSE(user.isNull()) << i;
    EXPECT_EQ(user.isAdmin(), entries.at(i).m_isAdmin) << i;
    EXPECT_EQ(user.status(), entries.at(i).m_userStatus) << i;
  }
  for (int i = 0; i < kRegisteredCount; ++i) {
    const User user = users->userByUserName(QStringLiteral("registered%1").arg(i));
    ASSERT_FALSE(user.isNull()) << i;
    EXPECT_FALSE(user.isAdmin());
    EXPECT_EQ(user.status(), UserStatus::Active);
  }
  // Each hash stands for its own password (a few checked: each check is slow on purpose).
  for (const int i : {0, 110, kImportedCount - 10}) {
    const QString hash = users->userByUserName(QStringLiteral("imported%1").arg(i)).passwordHash();
    EXPECT_TRUE(User::verifyPassword(QStringLiteral("imported-pw-%1").arg(i), hash)) << i;
    EXPECT_FALSE(User::verifyPassword(QStringLiteral("imported-pw-%1").arg(i + 10), hash)) << i;
  }
  EXPECT_FALSE(User::verifyPassword(
      QString(), users->userByUserName(QStringLiteral("imported1")).passwordHash()));
  EXPECT_TRUE(User::verifyPassword(
      QStringLiteral("registered-pw-7"),
      users->userByUserName(QStringLiteral("registered7")).passwordHash()));
}

}  // namespace
